#include "application/controller/result/signin/UserGetOneGiftController.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/GiftProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

void signIn(BaseController::json& body) {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  body["uid"] = user ? user->uId : 0;
  body["tid"] = GameConfig::getInstance().tid;
}

}  // namespace

void UserGetOneGiftController::start(const Payload& data) {
  beginSend();
  signIn(sendObject);
  const int giftId = engine::asInt(data.value("giftId"), 0);
  sendObject["giftId"] = giftId;
  addKey({"uid", "tid", "giftId"});
  auto complete = data.fn<void()>("completeFun");
  const bool sent = request(kInterface, [giftId, complete](const json& reply) {
    if (reply.is_null()) return;
    GiftProxy::getInstance().deleteOneGift(giftId);
    if (complete) complete();
  });
  if (!sent) std::fprintf(stderr, "[gift] no path for \"%s\"\n", kInterface);
}

}  // namespace dorvane
