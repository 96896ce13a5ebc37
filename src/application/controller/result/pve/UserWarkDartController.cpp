#include "application/controller/result/pve/UserWarkDartController.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserWarkDartController::start(const Payload& data) {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  beginSend();
  sendObject["uid"] = user ? user->uId : 0;
  sendObject["tid"] = GameConfig::getInstance().tid;
  sendObject["pid"] = engine::asInt(data.value("pid"), 0);
  sendObject["plevel"] = engine::asInt(data.value("plevel"), 0);
  sendObject["num"] = engine::asInt(data.value("num"), 1);
  addKey({"uid", "tid", "pid", "plevel", "num"});
  // The sweep result, the bandit met on the way and the return to the stage come with the sweep
  // screens; the update block has already been applied.
  request("zouBiao", [](const json&) { std::fprintf(stderr, "[sweep] the sweep result screens are not built yet\n"); });
}

}  // namespace dorvane
