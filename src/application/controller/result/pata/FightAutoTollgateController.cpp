#include "application/controller/result/pata/FightAutoTollgateController.h"

#include <string>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "engine/data/Json.h"

namespace dorvane {

void FightAutoTollgateController::start(const Payload& data) {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  beginSend();
  sendObject["uId"] = user ? user->uId : 0;
  sendObject["tId"] = GameConfig::getInstance().tid;
  addKey({"uId", "tId"});
  requestFight("fightAutoTollgate", [data](const json& whole) {
    if (whole.is_null()) return;
    json reply = whole.is_object() ? whole : json::object();
    reply["type"] = 10;
    // The battle appends the rounds first; only then does the turn go on.
    GameSignals::fightPVEReportSignal.dispatch(Payload().with("data", std::move(reply)));
    if (auto getFun = data.fn<void(bool)>("getFun")) getFun(true);
  });
}

}  // namespace dorvane
