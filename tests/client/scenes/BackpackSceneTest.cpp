// The backpack scene: the tab it opens on, the sell screen with its star filter above it.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "application/view/ui/components/backpack/BackpackListPopuoView.h"
#include "application/view/ui/components/backpack/BackpackSceneManager.h"
#include "application/view/ui/components/backpack/SellPopuoView.h"
#include "application/view/ui/components/backpack/SellSelectPopuoView.h"
#include "tests/client/scenes/SceneFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using Groups = std::vector<std::string>;

// Needs no setup beyond the shared scene fixture; each test opens its own backpack and closes it
// with delPanel.
class BackpackScene : public testing::SceneFixture {};

TEST_F(BackpackScene, BackpackStartsOnTheTabItWasOpenedWithAndOnTabZeroOtherwise) {
  struct Case {
    const char* what;
    std::optional<json> data;
    int page;
  };
  // A whole number is taken as the tab. Text, even "4", a fraction such as 2.5 and an object all
  // fall back to tab 0 and are not converted or rounded.
  const Case cases[] = {
      {"no payload", std::nullopt, 0},     {"tab 4", json(4), 4}, {"text", json("4"), 0}, {"a fraction", json(2.5), 0},
      {"an object", json{{"page", 3}}, 0},
  };
  for (const auto& c : cases) {
    auto backpack = c.data ? openWith<BackpackSceneManager>(*c.data) : open<BackpackSceneManager>();
    EXPECT_EQ(backpack->viewClass(), "BackpackListPopuoView") << c.what;
    ASSERT_TRUE(backpack->view()) << c.what;
    auto list = std::dynamic_pointer_cast<BackpackListPopuoView>(backpack->view());
    ASSERT_TRUE(list) << c.what << ": the backpack itself, not a stand-in";
    EXPECT_EQ(list->tab(), c.page) << c.what;
    // The view receives the page already resolved, so for "4" its argument is 0 and not the raw
    // payload.
    EXPECT_EQ(backpack->view()->args().value("page"), c.page) << c.what;
    EXPECT_TRUE(barShown()) << c.what;
    backpack->delPanel();
    backpack->removeFromParent(true);
  }
}

TEST_F(BackpackScene, BackpackSellScreenHidesTheBarAndItsSelectionShowsAboveIt) {
  auto backpack = open<BackpackSceneManager>();
  int sold = 0;
  // The request carries a plain value and a function, to show that both reach the view unchanged.
  GameSignals::backpackViewSignal.dispatch(
      Payload::named("backpack_sell_view").with("type", 2).withAny("returnFun", std::function<void()>([&] {
                                                                     ++sold;
                                                                   })));
  auto sell = backpack->view();
  ASSERT_TRUE(sell);
  EXPECT_EQ(sell->shortName(), "SellPopuoView");
  EXPECT_TRUE(std::dynamic_pointer_cast<SellPopuoView>(sell)) << "the sell screen itself, not a stand-in";
  EXPECT_EQ(sell->args().value("type"), 2) << "the whole request goes to the view";
  ASSERT_TRUE(sell->args().fn<void()>("returnFun"));
  // Calling the function through the view's arguments and counting the call proves it is the one
  // the request carried.
  sell->args().fn<void()>("returnFun")();
  EXPECT_EQ(sold, 1);
  EXPECT_FALSE(barShown());

  GameSignals::backpackViewSignal.dispatch(
      Payload::named("backpack_sell_show_view").with("selectArr", json::array({1, 2})));
  // The filter has a place of its own beside the view, so opening it must not replace the sell
  // screen. It is the last child, which draws it on top.
  EXPECT_EQ(backpack->overlayClass(), "SellSelectPopuoView");
  EXPECT_TRUE(std::dynamic_pointer_cast<SellSelectPopuoView>(backpack->overlay())) << "the filter itself";
  EXPECT_EQ(backpack->view(), sell) << "the sell screen stays under its selection";
  EXPECT_EQ(backpack->getChildIndex(backpack->overlay().get()), backpack->numChildren() - 1);
  // Held here because the scene drops its own reference once the filter has closed, and the parent
  // is checked after that.
  auto select = backpack->overlay();
  select->close();
  // Closing may need some frames to finish, so the scene is asked about its overlay after 30 of
  // them.
  driver.runFrames(30);
  EXPECT_FALSE(backpack->overlay()) << "it closed itself and asked to go";
  EXPECT_FALSE(select->parent());
  // Both groups are still held after the filter has gone; closing it does not release them.
  EXPECT_EQ(*backpack->textureGroup(), (Groups{"BackpackUi", "Backpack_select"}));

  // The sell screen had hidden the bar. Showing it by hand makes the hide request of the next
  // dispatch visible.
  BottomManager::getInstance().showVisible(true);
  GameSignals::backpackViewSignal.dispatch(Payload::named("not_a_backpack_view"));
  EXPECT_EQ(backpack->view(), sell) << "an unknown name keeps the view";
  EXPECT_FALSE(barShown()) << "but its reload makes the bar's hide request";
  backpack->delPanel();
  // Closing must remove every listener on the signal, those of the views included, or a later
  // request would reach a closed backpack.
  EXPECT_EQ(GameSignals::backpackViewSignal.numListeners(), 0u);
}

TEST_F(BackpackScene, TheSceneLayerOpensItOnTheViewItsCallerAsks) {
  // The data is the bare tab number, as in the "tab 4" case above, and must arrive at the list as
  // its page.
  expectRouted(Payload::named("scenes_package_view").with("data", 4), "BackpackSceneManager",
               "BackpackListPopuoView", "page", 4);
}

}  // namespace
}  // namespace dorvane
