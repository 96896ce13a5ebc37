/*
 * Sends the rival's id and passes the reply to handTurn with true, the flag the caller's getFun
 * then receives once the battle has the rounds.
 */
#include "application/controller/result/pvp/FightFreeAutoPvpController.h"

#include "application/controller/result/pvp/ArenaRequest.h"
#include "engine/data/Json.h"

namespace dorvane {

using namespace arena_request;

void FightFreeAutoPvpController::start(const Payload& data) {
  beginSend();
  putPlayer(sendObject);
  sendObject["rivalId"] = engine::asInt(data.value("rivalId"), 0);
  addKey({"uId", "tId", "rivalId"});
  // Set before the request goes out, so that a failed turn reaches turnFailed.
  endFightOnFailure(*this);
  requestFight("fightFreeAutoPvp", [data](const json& reply) { handTurn(reply, data, true); });
}

}  // namespace dorvane
