#include "application/controller/result/signin/UserGetSigninController.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/SigninProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

void signIn(BaseController::json& body) {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  body["uid"] = user ? user->uId : 0;
  body["tid"] = GameConfig::getInstance().tid;
}

}  // namespace

void UserGetSigninController::start(const Payload& data) {
  beginSend();
  signIn(sendObject);
  const int dayNum = engine::asInt(data.value("dayNum"), 0);
  sendObject["dayNum"] = dayNum;
  addKey({"uid", "tid", "dayNum"});
  auto returnFun = data.fn<void()>("returnFun");
  const bool sent = request(kInterface, [dayNum, returnFun](const json& reply) {
    if (reply.is_null()) return;
    SigninProxy::getInstance().changeState(dayNum);
    if (returnFun) returnFun();
  });
  if (!sent) std::fprintf(stderr, "[signin] no path for \"%s\"\n", kInterface);
}

}  // namespace dorvane
