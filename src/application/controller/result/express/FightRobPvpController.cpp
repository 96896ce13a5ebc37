/*
 * Sends the chosen rival's id with the player's ids and hands the reply to openFight, the same way
 * an escort report is replayed.
 */
#include "application/controller/result/express/FightRobPvpController.h"

#include "application/controller/result/pvp/ArenaRequest.h"
#include "engine/data/Json.h"

namespace dorvane {

using namespace arena_request;

void FightRobPvpController::start(const Payload& data) {
  beginSend();
  putPlayer(sendObject);
  sendObject["rivalId"] = engine::asInt(data.value("rivalId"), 0);
  addKey({"uId", "tId", "rivalId"});
  requestFight("fightRobPvp", [](const json& reply) { openFight(reply, true); });
}

}  // namespace dorvane
