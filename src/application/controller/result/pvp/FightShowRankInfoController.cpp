/*
 * Fetches a stored fight by its id and opens the battle on the reply as one the server has already
 * resolved, so isAuto is set to 1.
 */
#include "application/controller/result/pvp/FightShowRankInfoController.h"

#include "application/controller/result/pvp/ArenaRequest.h"
#include "engine/data/Json.h"

namespace dorvane {

using namespace arena_request;

void FightShowRankInfoController::start(const Payload& data) {
  beginSend();
  putPlayer(sendObject);
  // Read as a double, which holds ids above the int range exactly up to 2^53.
  sendObject["infoId"] = engine::asDouble(data.value("infoId"), 0);
  addKey({"uId", "tId", "infoId"});
  requestFight("showRankInfo", [](const json& reply) { openFight(reply, true); });
}

}  // namespace dorvane
