#include "application/controller/result/wealth/UserShopBuyController.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/ShopProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserShopBuyController::start(const Payload& data) {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  const int goodsId = engine::readInt(data.plain(), "goodsId");
  beginSend();
  sendObject["uid"] = user ? user->uId : 0;
  sendObject["tid"] = GameConfig::getInstance().tid;
  sendObject["goodsId"] = goodsId;
  addKey({"uid", "tid", "goodsId"});

  auto completeFun = data.fn<void()>("completeFun");
  const bool sent = request(kInterface, [goodsId, completeFun](const json& reply) {
    if (reply.is_null()) return;
    ShopProxy::getInstance().addBuyNum(goodsId);
    if (completeFun) completeFun();
  });
  if (!sent) std::fprintf(stderr, "[shop] no path for \"%s\"; nothing was bought\n", kInterface);
}

}  // namespace dorvane
