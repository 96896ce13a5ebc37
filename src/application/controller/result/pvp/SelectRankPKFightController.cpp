#include "application/controller/result/pvp/SelectRankPKFightController.h"

#include "application/controller/result/pvp/ArenaRequest.h"
#include "application/model/RankPKProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

using namespace arena_request;

void SelectRankPKFightController::start(const Payload&) {
  beginSend();
  putPlayer(sendObject);
  addKey({"uId", "tId"});
  requestFight("selectRankPvp", [](const json& reply) {
    RankPKProxy& proxy = RankPKProxy::getInstance();
    const json& list = rankList(reply);
    if (list.is_object()) {
      if (const json* rivals = engine::findKey(list, "list"); rivals && rivals->is_array())
        proxy.rankPKFightArr = RankPKProxy::rivalsOf(*rivals);
      if (const int rank = engine::readInt(list, "uRank", 0); rank != 0) proxy.rankPKMyRank = rank;
      // Counters are taken as sent, 0 included; an absent one keeps its value, and so does the
      // cool-down start, which the screens need as a number.
      if (engine::hasKey(list, "uNum")) proxy.rankPKNum = engine::readInt(list, "uNum", 0);
      if (engine::hasKey(list, "buyNum")) proxy.rankPKBuyNum = engine::readInt(list, "buyNum", 0);
      if (const json* t = engine::findKey(list, "uTime"); t && !t->is_null())
        proxy.rankPKTime = engine::asDouble(*t, proxy.rankPKTime);
    }
    signalAthletics("updata_rank_pk_fight_list");
  });
}

}  // namespace dorvane
