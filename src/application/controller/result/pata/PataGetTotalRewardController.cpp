/*
 * Claims the tower's total reward, then lets the main view and the caller catch up.
 */
#include "application/controller/result/pata/PataGetTotalRewardController.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"

namespace dorvane {

void PataGetTotalRewardController::start(const Payload& data) {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  beginSend();
  sendObject["uId"] = user ? user->uId : 0;
  sendObject["tId"] = GameConfig::getInstance().tid;
  addKey({"uId", "tId"});
  // The payload is captured by value, because comFun is looked up in it only when the reply comes.
  requestFight("getTotalReward", [data](const json& whole) {
    if (whole.is_null()) return;
    // The view is signalled before comFun runs.
    GameSignals::pataSignal.dispatch(Payload::named("updata_pata_main_view"));
    if (auto comFun = data.fn<void()>("comFun")) comFun();
  });
}

}  // namespace dorvane
