/*
 * Asks for a past fight by its id and hands the reply to openFight.
 */
#include "application/controller/result/express/FightShowBiaoInfoController.h"

#include "application/controller/result/pvp/ArenaRequest.h"
#include "engine/data/Json.h"

namespace dorvane {

using namespace arena_request;

void FightShowBiaoInfoController::start(const Payload& data) {
  beginSend();
  putPlayer(sendObject);
  // Read as a double, which holds whole numbers beyond the int range exactly, up to 2^53.
  sendObject["infoId"] = engine::asDouble(data.value("infoId"), 0);
  addKey({"uId", "tId", "infoId"});
  requestFight("showExpressInfo", [](const json& reply) { openFight(reply, true); });
}

}  // namespace dorvane
