/*
 * Requests the player's escort reports, turns each reply entry into a BiaoReportObject held by
 * BiaoProxy, and signals the view.
 */
#include "application/controller/result/express/SelectExpressInfoController.h"

#include "application/controller/result/express/ExpressReply.h"
#include "application/controller/result/pvp/ArenaRequest.h"
#include "application/model/BiaoProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

using namespace arena_request;
using namespace express_reply;

void SelectExpressInfoController::start(const Payload&) {
  beginSend();
  putPlayer(sendObject);
  addKey({"uId", "tId"});
  requestFight("selectExpressInfo", [](const json& reply) {
    if (const json* info = listOf(expressOf(reply), "info")) {
      // The new list is built aside and then replaces the old one whole: an info that is no array
      // clears the reports.
      std::vector<BiaoProxy::ReportPtr> reports;
      if (info->is_array())
        for (const json& entry : *info) reports.push_back(std::make_shared<BiaoReportObject>(entry));
      BiaoProxy::getInstance().biaoReportArr = std::move(reports);
    }
    // Sent even when no info was found.
    signalAthletics("updata_biao_Report_list");
  });
}

}  // namespace dorvane
