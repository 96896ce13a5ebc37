#include "application/controller/result/pve/UserTollgateController.h"

#include "application/event/GameSignals.h"
#include "application/model/BrightProxy.h"

namespace dorvane {

void UserTollgateController::start(const Payload&) {
  beginPlayerSend();
  addKey({"uid", "tid"});
  const bool sent = request(
      "getMapAndPoint", [](const json&) { GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_bright_view")); },
      // A refusal shows nothing: the next tap on the map asks again.
      [](const json&) { BrightProxy::getInstance().isTrue = true; });
  if (!sent) BrightProxy::getInstance().isTrue = true;
}

}  // namespace dorvane
