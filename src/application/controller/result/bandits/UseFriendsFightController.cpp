/*
 * Sends the chosen bandit's id, or 0 when the caller gave none, and leaves the reply's data
 * unread.
 */
#include "application/controller/result/bandits/UseFriendsFightController.h"

#include "engine/data/Json.h"

namespace dorvane {

void UseFriendsFightController::start(const Payload& data) {
  beginPlayerSend();
  sendObject["banditId"] = engine::asInt(data.value("banditId"), 0);
  addKey({"uid", "tid", "banditId"});
  request("fightInvite", [](const json&) {});
}

}  // namespace dorvane
