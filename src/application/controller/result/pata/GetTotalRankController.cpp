/*
 * Requests a ranking page for the tower, stores it in PataProxy and signals the list to redraw. A
 * type of 1, or none, asks for the overall ranking; another number asks for the player's own.
 */
#include "application/controller/result/pata/GetTotalRankController.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/PataProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

void GetTotalRankController::start(const Payload& data) {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  beginSend();
  sendObject["uId"] = user ? user->uId : 0;
  sendObject["tId"] = GameConfig::getInstance().tid;
  // Without a num the request asks for 20 rows.
  sendObject["num"] = engine::asInt(data.value("num"), 20);
  addKey({"uId", "tId", "num"});
  // type and start choose the interface and the page; the server is not sent them.
  const char* name = engine::asInt(data.value("type"), 1) == 1 ? "getTotalRank" : "getTotalRankOwn";
  requestFight(name, [](const json& whole) {
    if (whole.is_null()) return;
    // A reply without totalRank keeps the stored page, yet the list is still signalled.
    if (whole.is_object() && whole.contains("totalRank")) PataProxy::getInstance().setRankPage(whole["totalRank"]);
    GameSignals::pataSignal.dispatch(Payload::named("updata_pata_rand_list"));
  });
}

}  // namespace dorvane
