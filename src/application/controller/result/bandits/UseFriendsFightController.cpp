#include "application/controller/result/bandits/UseFriendsFightController.h"

#include "application/controller/result/wanted/WantedRequest.h"
#include "engine/data/Json.h"

namespace dorvane {

void UseFriendsFightController::start(const Payload& data) {
  beginSend();
  wanted_request::putPlayer(sendObject);
  sendObject["banditId"] = engine::asInt(data.value("banditId"), 0);
  addKey({"uid", "tid", "banditId"});
  request("fightInvite", [](const json&) {});
}

}  // namespace dorvane
