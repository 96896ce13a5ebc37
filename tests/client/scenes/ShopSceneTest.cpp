// The shop scene: both its signals, and the latest popup in its slot.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "application/view/ui/components/shop/ShopSceneManager.h"
#include "tests/client/scenes/SceneFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using Groups = std::vector<std::string>;

class ShopScene : public testing::SceneFixture {};

TEST_F(ShopScene, ShopServesBothSignalsAndKeepsTheLatestPopupInItsSlot) {
  int back = 0;
  auto shop = open<ShopSceneManager>(Payload().withAny(
      "data",
      Payload::named("shop_list_view").with("index", 2).withAny("returnFun", std::function<void()>([&] { ++back; }))));
  EXPECT_EQ(shop->viewClass(), "ShopListPopuoView");
  ASSERT_TRUE(shop->view()->args().fn<void()>("returnFun"));
  shop->view()->args().fn<void()>("returnFun")();
  EXPECT_EQ(back, 1);
  EXPECT_EQ(shop->view()->args().value("index"), 2);
  EXPECT_TRUE(barShown());

  GameSignals::shopSelectViewSignal.dispatch(
      Payload::named("shop_select_view").with("goods", {{"id", 1}}).with("panelName", "buy_panel"));
  auto select = shop->overlay();
  ASSERT_TRUE(select);
  EXPECT_EQ(select->args().value("panelName"), "buy_panel");
  GameSignals::shopSelectViewSignal.dispatch(
      Payload::named("shop_preview_view").with("award", "1,2,3").with("title", "t"));
  EXPECT_EQ(shop->overlayClass(), "ShopPreviewListPopuoView");
  EXPECT_TRUE(select->parent()) << "the selection stays under the preview";
  EXPECT_EQ(host(select)->delPanelCount(), 0);
  EXPECT_EQ(shop->getChildIndex(shop->overlay().get()), shop->numChildren() - 1);
  EXPECT_EQ(shop->viewClass(), "ShopListPopuoView");

  struct Step {
    const char* name;
    const char* cls;
    int wired;
  };
  const Step steps[] = {
      {"card_equip_list_view", "CardOrEquipListPopuoView", 1},
      {"rechange_fare_list_view", "RechangeFareListPopuoView", 1},
      {"shop_quack_view", "QuackPopuoView", 1},
      {"shop_chou_view", "ShopChouPopuoView", 0},
      {"smoke_list_view", "SmokeListPopuoView", 0},
      {"smoke_equip_list_view", "SmokeEquipListPopuoView", 0},
      {"not_a_shop_view", "SmokeEquipListPopuoView", 0},
  };
  for (const auto& s : steps) {
    GameSignals::shopViewSignal.dispatch(Payload::named(s.name).with("data", {{"goodsId", 3}}));
    EXPECT_EQ(shop->viewClass(), s.cls) << s.name;
    EXPECT_EQ(host(shop->view())->initCommonCount(), s.wired) << s.name;
  }
  EXPECT_FALSE(shop->view()->args().fn<void()>("returnFun"));
  EXPECT_EQ(*shop->textureGroup(), (Groups{"shop_item", "shop_select", "shop_preview", "shop_jianghu", "shop_chou",
                                           "smokeWillUi", "smokeEquipUi"}));
}

TEST_F(ShopScene, TheSceneLayerOpensItOnTheViewItsCallerAsks) {
  expectRouted(Payload::named("scenes_shop_view")
                   .withAny("data", Payload::named("smoke_list_view").withAny("returnFun", std::function<void()>([] {}))),
               "ShopSceneManager", "SmokeListPopuoView");
}

}  // namespace
}  // namespace dorvane
