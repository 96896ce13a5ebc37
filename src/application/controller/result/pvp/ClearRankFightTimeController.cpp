/*
 * Sends the two player ids with their key; the reply can reset the shared cool-down start in
 * RankPKProxy, and the athletics signal follows in either case.
 */
#include "application/controller/result/pvp/ClearRankFightTimeController.h"

#include "application/controller/result/pvp/ArenaRequest.h"
#include "application/model/RankPKProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

using namespace arena_request;

void ClearRankFightTimeController::start(const Payload&) {
  beginSend();
  putPlayer(sendObject);
  addKey({"uId", "tId"});
  requestFight("clearRankFightTime", [](const json& reply) {
    const json& list = rankList(reply);
    // The value of uTime is only tested, not stored: any nonzero number resets the time to 0,
    // while a missing or zero one leaves it alone.
    if (list.is_object() && engine::asDouble(list.value("uTime", json()), 0) != 0)
      RankPKProxy::getInstance().rankPKTime = 0;
    signalAthletics("updata_rank_pk_fight_list");
  });
}

}  // namespace dorvane
