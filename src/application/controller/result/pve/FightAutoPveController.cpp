#include "application/controller/result/pve/FightAutoPveController.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"

namespace dorvane {

void FightAutoPveController::start(const Payload& data) {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  beginSend();
  sendObject["uId"] = user ? user->uId : 0;
  sendObject["tId"] = GameConfig::getInstance().tid;
  addKey({"uId", "tId"});
  requestFight("fightAutoPve", [data](const json& whole) {
    json reply = whole.is_object() ? whole : json::object();
    reply["type"] = 1;
    // The battle appends the rounds first; only then does the turn end.
    GameSignals::fightPVEReportSignal.dispatch(Payload().with("data", std::move(reply)));
    if (auto getFun = data.fn<void(bool)>("getFun")) getFun(true);
  });
}

}  // namespace dorvane
