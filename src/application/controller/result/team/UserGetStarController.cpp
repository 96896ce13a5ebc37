/*
 * Sets the shared isTrue flag before it dispatches the popup, so a listener already finds the flag
 * set.
 */
#include "application/controller/result/team/UserGetStarController.h"

#include "application/event/GameSignals.h"
#include "application/model/StarProxy.h"

namespace dorvane {

void UserGetStarController::start(const Payload&) {
  StarProxy::getInstance().isTrue = true;
  GameSignals::popupViewSignal.dispatch(Payload::named("popup_star_view"));
}

}  // namespace dorvane
