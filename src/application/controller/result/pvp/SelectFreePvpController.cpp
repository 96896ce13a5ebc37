/*
 * Fetches the duel rivals and stores them with their time in FreePKProxy, borrowing only the row
 * conversion from RankPKProxy, then signals the list view.
 */
#include "application/controller/result/pvp/SelectFreePvpController.h"

#include "application/controller/result/pvp/ArenaRequest.h"
#include "application/model/FreePKProxy.h"
#include "application/model/RankPKProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

using namespace arena_request;

void SelectFreePvpController::start(const Payload&) {
  beginSend();
  putPlayer(sendObject);
  addKey({"uId", "tId"});
  requestFight("selectRankPvp", [](const json& reply) {
    FreePKProxy& proxy = FreePKProxy::getInstance();
    const json& list = rankList(reply);
    if (list.is_object()) {
      // An empty array clears the stored rivals; a missing or malformed one keeps them.
      if (const json* rivals = engine::findKey(list, "list"); rivals && rivals->is_array())
        proxy.freePKArr = RankPKProxy::rivalsOf(*rivals);
      // Zero counts as not sent, so the earlier time stays.
      if (const double t = engine::asDouble(list.value("uTime", json()), 0); t != 0) proxy.freePKTime = t;
    }
    // Sent even when nothing was stored, so listeners hear of every reply that arrives here.
    signalAthletics("updata_free_fight_list");
  });
}

}  // namespace dorvane
