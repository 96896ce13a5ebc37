// The bottom menu bar: its six buttons, the arena's level gate, the button of the screen on
// show, the return screen and the show/hide latch.

#include <gtest/gtest.h>

#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "tests/client/support/LayerStackTestSupport.h"

namespace dorvane {
namespace {

// Listening starts when the object is built, so it has to stand before the first touch. The
// handlers capture this, so it must stay where it was made, and the lists are declared before the
// connections that fill them.
struct Requests {
  std::vector<Payload> scenes;
  std::vector<std::string> prompts;
  engine::Connection s = GameSignals::scenesViewSignal.add([this](const Payload& p) { scenes.push_back(p); });
  engine::Connection p =
      GameSignals::promptSignal.add([this](const std::shared_ptr<PromptObject>& r) { prompts.push_back(r->content); });
};

class Bottom : public ::testing::Test {
 protected:
  void SetUp() override {
    // The layout is loaded before the layers are built from it, and level 20 lies above the
    // arena's gate, so that only the gate's own test has to lower it.
    testing::loadShippedLayout();
    stack = std::make_unique<testing::LayerStack>();
    setLevel(20);
  }
  void setLevel(int level) { AppModelList::getInstance().cdataModel().installUserObject().setLevel(level); }
  BottomManager& bar() { return BottomManager::getInstance(); }
  // Members are destroyed in reverse order, so the file roots declared here outlast the layer
  // stack.
  testing::FileRoots roots;
  std::unique_ptr<testing::LayerStack> stack;
};

TEST_F(Bottom, SixButtonsInOneRowWithTheMarginAtBothEnds) {
  ASSERT_TRUE(bar().built());
  ASSERT_EQ(bar().buttons().size(), 6u);
  const auto& b = bar().buttons();
  EXPECT_EQ(b.front()->name(), "main_btn");
  EXPECT_EQ(b.back()->name(), "mainShop_btn");
  // A button's x is its centre, so half the width is taken off at the left end and added at the
  // right end to reach the edges.
  EXPECT_NEAR(b.front()->x() - b.front()->width() / 2, BottomManager::lenW, 0.01);
  EXPECT_NEAR(b.back()->x() + b.back()->width() / 2, 768 - BottomManager::lenW, 0.01);
  for (const auto& btn : b) EXPECT_FALSE(btn->badge() && btn->badge()->visible()) << "badges stay hidden";
}

TEST_F(Bottom, TheArenaButtonBelowLevelFifteenShowsThePromptAndChangesNothing) {
  Requests r;
  setLevel(14);
  bar().touchFun("mianAthletics_btn");
  ASSERT_EQ(r.prompts.size(), 1u);
  EXPECT_EQ(r.prompts[0], "此功能需要15级才能开放！");
  EXPECT_TRUE(r.scenes.empty());
  // The refused button must not become the current one, or the touch at level 15 below would be
  // ignored as a repeat.
  EXPECT_EQ(bar().btnName(), "");
  setLevel(15);
  bar().touchFun("mianAthletics_btn");
  ASSERT_EQ(r.scenes.size(), 1u);
  EXPECT_EQ(r.scenes[0].name(), "scenes_pvp_rank_view");
}

TEST_F(Bottom, TheCurrentScreensButtonDoesNothingUntilTheNameIsCleared) {
  Requests r;
  bar().touchFun("mianBackpack_btn");
  bar().touchFun("mianBackpack_btn");
  EXPECT_EQ(r.scenes.size(), 1u);
  // Clearing the name makes the bar forget which screen is on show, so the same button asks for
  // its scene again.
  bar().setBtnName("");
  bar().touchFun("mianBackpack_btn");
  EXPECT_EQ(r.scenes.size(), 2u);
}

TEST_F(Bottom, TheLineUpGoesBackToTheReturnScreenAndTheShopsWayBackToo) {
  Requests r;
  bar().initData("scenes_bright_view");
  bar().touchFun("mainLineUp_btn");
  ASSERT_EQ(r.scenes.size(), 1u);
  EXPECT_EQ(r.scenes[0].value("data").value("backName", ""), "scenes_bright_view");
  // The line-up scene that opened clears the return screen; set it again for the way back.
  bar().initData("scenes_bright_view");
  bar().returnFun();
  EXPECT_EQ(r.scenes.back().name(), "scenes_bright_view");
  // Without an argument the return screen is unset, and the way back falls to the main view.
  bar().initData();
  bar().returnFun();
  EXPECT_EQ(r.scenes.back().name(), "scenes_main_view");
}

TEST_F(Bottom, ShowShowHideLeavesItVisibleAndASecondHideHidesIt) {
  // The latch starts from a hide request. The two shows arm it, the next hide merely disarms it
  // and leaves the bar on screen, and the hide after that takes it away.
  bar().showVisible(false);
  bar().showVisible(true);
  bar().showVisible(true);
  bar().showVisible(false);
  EXPECT_TRUE(bar().visible());
  EXPECT_FALSE(bar().armed());
  bar().showVisible(false);
  EXPECT_FALSE(bar().visible());
  // Touches are turned off by hand first, so that the check below can see the show request turn
  // them on.
  bar().setTouchable(false);
  bar().showVisible(true);
  EXPECT_TRUE(bar().touchable()) << "a show request always turns touches on";
}

}  // namespace
}  // namespace dorvane
