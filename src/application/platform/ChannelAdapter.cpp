/*
 * Opens the login screen by dispatching a scene signal, without calling an SDK.
 */
#include "application/platform/ChannelAdapter.h"

#include "application/event/GameSignals.h"

namespace dorvane {

void ChannelAdapter::openLogin() { GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_login_view")); }

}  // namespace dorvane
