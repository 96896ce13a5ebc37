/*
 * Fetches the report rows, turns each into a PVPReportObject held by RankPKProxy, and then signals
 * the report list whether or not the rows were usable.
 */
#include "application/controller/result/pvp/selectRankReportInfoController.h"

#include "application/controller/result/pvp/ArenaRequest.h"
#include "application/model/RankPKProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

using namespace arena_request;

void selectRankReportInfoController::start(const Payload&) {
  beginSend();
  putPlayer(sendObject);
  addKey({"uId", "tId"});
  requestFight("selectRankInfo", [](const json& reply) {
    const json& list = rankList(reply);
    if (list.is_object())
      if (const json* info = engine::findKey(list, "info"); info && info->is_array()) {
        // Built aside and moved in whole, so a new reply replaces the old reports instead of
        // adding to them. An empty array empties the list; a missing one leaves it as it was.
        std::vector<RankPKProxy::ReportPtr> reports;
        for (const json& entry : *info) reports.push_back(std::make_shared<PVPReportObject>(entry));
        RankPKProxy::getInstance().fightReportArr = std::move(reports);
      }
    signalAthletics("updata_rank_pk_report_list");
  });
}

}  // namespace dorvane
