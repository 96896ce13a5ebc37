/*
 * Sends one purchase and records it in ShopProxy when a non-null reply arrives.
 */
#include "application/controller/result/wealth/UserShopBuyController.h"

#include <cstdio>

#include "application/model/ShopProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserShopBuyController::start(const Payload& data) {
  const int goodsId = engine::readInt(data.plain(), "goodsId");
  beginPlayerSend();
  sendObject["goodsId"] = goodsId;
  addKey({"uid", "tid", "goodsId"});

  auto completeFun = data.fn<void()>("completeFun");
  const bool sent = request(kInterface, [goodsId, completeFun](const json& reply) {
    if (reply.is_null()) return;
    // Recorded before completeFun runs, so the caller's redraw finds the purchase already counted;
    // a null reply records nothing.
    ShopProxy::getInstance().addBuyNum(goodsId);
    if (completeFun) completeFun();
  });
  if (!sent) std::fprintf(stderr, "[shop] no path for \"%s\"; nothing was bought\n", kInterface);
}

}  // namespace dorvane
