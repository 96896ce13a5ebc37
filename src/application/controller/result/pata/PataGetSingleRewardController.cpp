#include "application/controller/result/pata/PataGetSingleRewardController.h"

#include "application/GameConfig.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "engine/data/Json.h"

namespace dorvane {

void PataGetSingleRewardController::start(const Payload& data) {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  beginSend();
  sendObject["uId"] = user ? user->uId : 0;
  sendObject["tId"] = GameConfig::getInstance().tid;
  sendObject["level"] = engine::asInt(data.value("level"), 0);
  addKey({"uId", "tId", "level"});
  // The claimed list came with the reply's update block; the row redraws from it.
  requestFight("getSingleReward", [data](const json& whole) {
    if (whole.is_null()) return;
    if (auto comFun = data.fn<void()>("comFun")) comFun();
  });
}

}  // namespace dorvane
