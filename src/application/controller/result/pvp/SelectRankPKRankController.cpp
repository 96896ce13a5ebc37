/*
 * Asks for a slice of one of two rankings, chosen by the caller's type, and stores the rows in
 * RankPKProxy before signalling the rank list.
 */
#include "application/controller/result/pvp/SelectRankPKRankController.h"

#include "application/controller/result/pvp/ArenaRequest.h"
#include "application/model/RankPKProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

using namespace arena_request;

void SelectRankPKRankController::start(const Payload& data) {
  beginSend();
  putPlayer(sendObject);
  sendObject["start"] = engine::asInt(data.value("start"), 0);
  sendObject["num"] = engine::asInt(data.value("num"), 20);
  addKey({"uId", "tId", "start", "num"});
  // A missing type counts as 1 and asks for "selectRankListAll"; type 2, like any other number,
  // asks for "selectRankList".
  const char* name = engine::asInt(data.value("type"), 1) == 1 ? "selectRankListAll" : "selectRankList";
  requestFight(name, [](const json& reply) {
    const json& list = rankList(reply);
    // The rows replace the stored ones and are not appended: after start 0 and then start 20, only
    // the second slice remains.
    if (list.is_object())
      if (const json* rivals = engine::findKey(list, "list"); rivals && rivals->is_array())
        RankPKProxy::getInstance().rankPKRankArr = RankPKProxy::rivalsOf(*rivals);
    signalAthletics("updata_rank_pk_rank_list");
  });
}

}  // namespace dorvane
