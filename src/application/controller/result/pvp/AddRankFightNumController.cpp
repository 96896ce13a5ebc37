/*
 * Requests more ranking fights, takes the new counters into RankPKProxy and signals the fight
 * list.
 */
#include "application/controller/result/pvp/AddRankFightNumController.h"

#include "application/controller/result/pvp/ArenaRequest.h"
#include "application/model/RankPKProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

using namespace arena_request;

void AddRankFightNumController::start(const Payload& data) {
  beginSend();
  putPlayer(sendObject);
  // Asks for one fight when the caller gives no num.
  sendObject["num"] = engine::asInt(data.value("num"), 1);
  addKey({"uId", "tId", "num"});
  requestFight("addRankFightNum", [](const json& reply) {
    RankPKProxy& proxy = RankPKProxy::getInstance();
    const json& list = rankList(reply);
    // Counters are taken as sent, 0 included; only an absent one keeps its value.
    if (list.is_object()) {
      // Each counter is tested by itself: a reply with only uNum 3 sets rankPKNum to 3 and leaves
      // rankPKBuyNum alone.
      if (engine::hasKey(list, "uNum")) proxy.rankPKNum = engine::readInt(list, "uNum", 0);
      if (engine::hasKey(list, "buyNum")) proxy.rankPKBuyNum = engine::readInt(list, "buyNum", 0);
    }
    // Sent whether or not a counter changed.
    signalAthletics("updata_rank_pk_fight_list");
  });
}

}  // namespace dorvane
