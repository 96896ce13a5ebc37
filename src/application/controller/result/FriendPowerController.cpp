/*
 * Sends one stamina request and turns its answer into an award message. The award text is joined
 * before the request goes out and captured by value, so the reply handler needs neither the
 * payload nor the controller. The handler dispatches the award first and runs the completion
 * second.
 */
#include "application/controller/result/FriendPowerController.h"

#include <cstdio>
#include <memory>

#include "application/event/GameSignals.h"
#include "application/vo/object/AwardObject.h"
#include "engine/data/Json.h"

namespace dorvane {

void FriendPowerController::sendPower(const Payload& data, const char* interfaceName, const char* before,
                                      const char* after) {
  beginPlayerSend();
  sendObject["friendUid"] = engine::asInt(data.value("uid"), 0);
  sendObject["name"] = engine::asString(data.value("name"));
  addKey({"uid", "tid", "friendUid"});

  // An absent completeFun leaves this empty, which is why the handler tests it before the call.
  auto complete = data.fn<void()>("completeFun");
  std::string msg = before;
  msg += sendObject["name"].get<std::string>();
  msg += after;
  const bool sent = request(interfaceName, [complete, msg](const json&) {
    auto award = std::make_shared<AwardObject>();
    award->type = 3;
    award->msg = msg;
    GameSignals::AwardSignal.dispatch(award);
    if (complete) complete();
  });
  if (!sent) std::fprintf(stderr, "[friend] no path for \"%s\"; nothing was sent\n", interfaceName);
}

}  // namespace dorvane
