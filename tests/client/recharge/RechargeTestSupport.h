#pragma once
// What the recharge suites share: the shop's fixture (the local test server in-process with the
// signed-in veteran, the shipped layout and tables) with the product and VIP tables, the atlases
// of the recharge, VIP, offer and fragment screens, and a player of a given VIP level.

#include <memory>

#include "application/GameConfig.h"
#include "application/model/RechangeProxy.h"
#include "application/model/VipProxy.h"
#include "tests/client/shop/ShopTestSupport.h"

namespace dorvane::testing {

class RechargeFixture : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    for (const char* atlas : {"rechangeUi", "vipUi", "number", "smokeWillUi", "smokeEquipUi", "shop_jianghu",
                              "shop_select"})
      addBuiltAtlas(store, atlas);
    RechangeProxy::getInstance().setRechangeList(shippedTable("payxml"));
    GameConfig::getInstance().setPayVipXml(shippedTable("payVipxml"));
    VipProxy::getInstance().setVipList(shippedTable("payVipxml"));
  }
  void TearDown() override {
    if (const auto& user = AppModelList::getInstance().cdataModel().userObject) user->reBound2 = nullptr;
    ShopFixture::TearDown();
  }

  // The veteran at that VIP level with that recharged total.
  std::shared_ptr<UserObject> vipPlayer(int level, int total) {
    auto user = shopPlayer(5000, 250000, level);
    user->money1Sum = total;
    return user;
  }

  Routed popups{GameSignals::popupViewSignal};
};

}  // namespace dorvane::testing
