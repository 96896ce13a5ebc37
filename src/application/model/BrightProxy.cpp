#include "application/model/BrightProxy.h"

#include "application/event/GameSignals.h"

namespace dorvane {

BrightProxy& BrightProxy::getInstance() {
  static BrightProxy instance;
  return instance;
}

void BrightProxy::sendTollgate() {
  ++tollgateCalls_;
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_bright_view"));
}

void BrightProxy::connectUpdateHooks() {}

}  // namespace dorvane
