/*
 * Fetches the shop counts, stores both parts of the reply in ShopProxy and then opens the shop.
 */
#include "application/controller/result/wealth/UserGetShopController.h"

#include <cstdio>

#include "application/model/ShopProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserGetShopController::start(const Payload& data) {
  beginPlayerSend();
  addKey({"uid", "tid"});

  auto returnFun = data.fn<void()>("returnFun");
  const bool sent = request(kInterface, [returnFun](const json& reply) {
    // A reply that is not an object leaves the stored counts and isGood untouched.
    if (!reply.is_object()) return;
    auto& shop = ShopProxy::getInstance();
    shop.setShopList(engine::readObject(reply, "drawGoods"));
    shop.setShopItem(engine::readObject(reply, "goods"));
    shop.isGood = true;
    // Called last, so the shop opens on the new counts.
    ShopProxy::openShop(returnFun);
  });
  if (!sent) std::fprintf(stderr, "[shop] no path for \"%s\"; the shop does not open\n", kInterface);
}

}  // namespace dorvane
