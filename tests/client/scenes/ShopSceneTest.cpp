// The shop scene: both its signals, the latest popup on top, and every screen it shows (the shop
// list, the draw result, the contents preview, the offers, the purchase list, the draw count
// popup, the fragment screen and the welfare list) taken from the sub-view registry.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "application/view/ui/common/CommonButtonView.h"
#include "application/view/ui/components/rechange/RechangeFareListPopuoView.h"
#include "application/view/ui/components/shop/CardOrEquipListPopuoView.h"
#include "application/view/ui/components/shop/QuackPopuoView.h"
#include "application/view/ui/components/shop/ShopChouPopuoView.h"
#include "application/view/ui/components/shop/ShopListPopuoView.h"
#include "application/view/ui/components/shop/ShopPreviewListPopuoView.h"
#include "application/view/ui/components/shop/ShopSceneManager.h"
#include "application/view/ui/components/shop/ShopSelectPopuoView.h"
#include "application/view/ui/components/smoke/SmokeEquipListPopuoView.h"
#include "application/view/ui/components/smoke/SmokeListPopuoView.h"
#include "tests/client/scenes/SceneFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using Groups = std::vector<std::string>;

// Sends one ShopSceneManager requests over its two signals and checks where they land.
// shopViewSignal changes the main view, found in view(), and shopSelectViewSignal stacks popups
// above it, found in overlay(). A change of main view removes the popups. The last test goes
// through the scene layer instead, where the outer request names the scene and the payload under
// its "data" names the view inside it.
class ShopScene : public testing::SceneFixture {};

// False for an empty view as well as for another class. All instantiations share one signature, so
// the step table below can hold them as plain function pointers.
template <typename View>
bool isA(const FeatureSubViewPtr& view) {
  return std::dynamic_pointer_cast<View>(view) != nullptr;
}

TEST_F(ShopScene, ServesBothSignalsWithItsOwnScreensAndKeepsTheLatestPopupOnTop) {
  // Declared before the shop because the callback below holds it by reference and must not outlive
  // it.
  int back = 0;
  // A whole Payload is nested under "data": its name picks the first view and its fields become
  // that view's open data. The callback goes in by withAny, as a function cannot be stored as
  // JSON.
  auto shop = open<ShopSceneManager>(Payload().withAny(
      "data",
      Payload::named("shop_list_view").with("index", 2).withAny("returnFun", std::function<void()>([&] { ++back; }))));
  EXPECT_EQ(shop->viewClass(), "ShopListPopuoView");
  auto list = std::dynamic_pointer_cast<ShopListPopuoView>(shop->view());
  ASSERT_TRUE(list) << "the shop's own list, not a stand-in";
  // Checked before the call, since calling an empty std::function throws.
  ASSERT_TRUE(list->openData().fn<void()>("returnFun"));
  list->openData().fn<void()>("returnFun")();
  EXPECT_EQ(back, 1);
  EXPECT_EQ(list->openData().value("index"), 2);
  EXPECT_TRUE(barShown());

  // Uses the other signal, so the popup arrives in overlay() and the shop list remains the main
  // view.
  GameSignals::shopSelectViewSignal.dispatch(
      Payload::named("shop_select_view").with("goods", {{"id", 1}}).with("panelName", "buy_panel"));
  auto select = std::dynamic_pointer_cast<ShopSelectPopuoView>(shop->overlay());
  ASSERT_TRUE(select) << "the draw count popup, not a stand-in";
  EXPECT_EQ(select->args().value("panelName"), "buy_panel");
  // A second popup while the first is open. Unlike the settings overlays it does not replace the
  // first, which keeps its parent and is not closed.
  GameSignals::shopSelectViewSignal.dispatch(
      Payload::named("shop_preview_view").with("award", "0,990001,50000").with("title", "礼包"));
  EXPECT_EQ(shop->overlayClass(), "ShopPreviewListPopuoView");
  auto preview = std::dynamic_pointer_cast<ShopPreviewListPopuoView>(shop->overlay());
  ASSERT_TRUE(preview);
  EXPECT_TRUE(select->parent()) << "the selection stays under the preview";
  EXPECT_FALSE(select->closed());
  // Children are drawn in index order, so the last index is the topmost place.
  EXPECT_EQ(shop->getChildIndex(preview.get()), shop->numChildren() - 1);
  EXPECT_EQ(shop->view(), list) << "the shop list stays under the popups";

  // Back on the main signal, with both popups still open, to show that a new main view clears
  // them.
  GameSignals::shopViewSignal.dispatch(Payload::named("shop_chou_view").with("data", {{"goodId", 930001}}));
  EXPECT_EQ(shop->viewClass(), "ShopChouPopuoView");
  EXPECT_TRUE(std::dynamic_pointer_cast<ShopChouPopuoView>(shop->view()));
  EXPECT_FALSE(preview->parent()) << "a new sub-view takes the popups with it";

  struct Step {
    const char* name;
    const char* cls;
    bool (*isReal)(const FeatureSubViewPtr&);
    // True when the side buttons are expected to be the shop's child once the view is up.
    bool wired;
  };
  // The unknown name has to follow smoke_equip_list_view: it changes nothing, so it expects the
  // class the row before it left. The rows with the side buttons come first, so the change to
  // smoke_list_view also shows the buttons being taken off the shop.
  const Step steps[] = {
      {"card_equip_list_view", "CardOrEquipListPopuoView", &isA<CardOrEquipListPopuoView>, true},
      {"rechange_fare_list_view", "RechangeFareListPopuoView", &isA<RechangeFareListPopuoView>,
       true},
      {"shop_quack_view", "QuackPopuoView", &isA<QuackPopuoView>, true},
      {"smoke_list_view", "SmokeListPopuoView", &isA<SmokeListPopuoView>, false},
      {"smoke_equip_list_view", "SmokeEquipListPopuoView", &isA<SmokeEquipListPopuoView>, false},
      {"not_a_shop_view", "SmokeEquipListPopuoView", &isA<SmokeEquipListPopuoView>, false},
  };
  const auto& side = CommonButtonView::getInstance();
  for (const auto& s : steps) {
    GameSignals::shopViewSignal.dispatch(Payload::named(s.name).with("data", {{"goodsId", 3}}));
    EXPECT_EQ(shop->viewClass(), s.cls) << s.name;
    EXPECT_TRUE(s.isReal(shop->view())) << s.name << ": a stand-in";
    // The wired views put the side buttons over themselves; the others leave them off.
    EXPECT_EQ(side->parent() == shop.get(), s.wired) << s.name;
  }
  // The side buttons are a shared instance that outlives this shop, so they are emptied and
  // detached before the next test can meet them.
  side->delSprite();
  side->removeFromParent(false);
  // The loop's requests carried no callback, so finding none shows that the one given at opening
  // is not handed on to later views.
  EXPECT_FALSE(shop->view()->args().fn<void()>("returnFun"));
  // The groups of the views shown so far pile up in order of first use, and the unknown name at
  // the end adds none.
  EXPECT_EQ(*shop->textureGroup(), (Groups{"shop_item", "shop_select", "shop_preview", "shop_chou", "shop_jianghu",
                                           "smokeWillUi", "smokeEquipUi"}));
}

// No key is passed to expectRouted, so this checks the scene's name, that it is alone on the layer
// and its view class, but not the view's arguments.
TEST_F(ShopScene, TheSceneLayerOpensItOnTheViewItsCallerAsks) {
  expectRouted(Payload::named("scenes_shop_view")
                   .withAny("data", Payload::named("smoke_list_view").withAny("returnFun", std::function<void()>([] {}))),
               "ShopSceneManager", "SmokeListPopuoView");
}

}  // namespace
}  // namespace dorvane
