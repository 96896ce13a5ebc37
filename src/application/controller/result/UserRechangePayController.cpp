#include "application/controller/result/UserRechangePayController.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/utils/StaticFunctionClass.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserRechangePayController::start(const Payload& data) {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  beginSend();
  sendObject["uid"] = user ? user->uId : 0;
  sendObject["tid"] = GameConfig::getInstance().tid;
  sendObject["payId"] = engine::readInt(data.plain(), "payId");
  addKey({"uid", "tid", "payId"});
  if (!request(kInterface, [](const json&) {})) {
    std::fprintf(stderr, "[pay] no own-account payment interface in this build\n");
    StaticFunctionClass::promptMsg(kNoPaymentText);
  }
}

}  // namespace dorvane
