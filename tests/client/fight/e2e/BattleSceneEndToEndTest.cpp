// The battle as a player meets it, against the local test server in-process: the demo opens the
// battle hidden behind the clouds, shows it once its day picture has arrived, deals the hand, and
// the screen with the hand dealt reads as it should (every text in place, nothing drawn under a
// text), then plays round by round to its result.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "system/utils/tcontrol/TText.h"
#include "tests/client/support/BattleTestSupport.h"

namespace dorvane {
namespace {

class BattleEndToEnd : public testing::LiveBattleFixture {
 protected:
  void SetUp() override {
    LiveBattleFixture::SetUp();
    if (HasFatalFailure()) return;
    testing::shipDemoTutorial(world);
  }
  static bool handDealt(const FightSceneView& view) {
    int dealt = 0;
    for (const auto& box : view.headCardBoxArr)
      if (box->grayCardView && box->grayCardView->visible()) ++dealt;
    return dealt == 3;
  }
};

TEST_F(BattleEndToEnd, TheDemoShowsTheBattleWithItsDayPictureDealsTheHandAndReadsWell) {
  ASSERT_TRUE(testing::enterHallAs(world, entry, "veteran01", "secret03")) << "the hall did not open";
  ASSERT_TRUE(TutorialProxy::getInstance().startTutorial(testing::kDemoTutorial));
  ASSERT_TRUE(world.driver.runUntil([&] { return battle() != nullptr; }, 1200, 60)) << "no battle opened";
  auto view = battle();
  ASSERT_TRUE(view->missingControls().empty()) << view->missingControls().front();
  // Hidden until the day picture has arrived, and shown with it.
  bool shownWithoutPicture = false;
  ASSERT_TRUE(world.driver.runUntil(
      [&] {
        if (view->visible() && !view->propertyView->timeBgAImg) shownWithoutPicture = true;
        return view->visible();
      },
      600, 60));
  EXPECT_FALSE(shownWithoutPicture);
  ASSERT_TRUE(world.driver.runUntil([&] { return handDealt(*view) && !LoadingCloud::current(); }, 600, 60));

  auto text = [&](const std::string& path) {
    auto t = std::dynamic_pointer_cast<TText>(engine::TestDriver::findIn(view->fight_panel, path));
    return t ? t->text() : "<no " + path + ">";
  };
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  ASSERT_TRUE(user);
  EXPECT_EQ(text("roundNum_txt"), "1");
  EXPECT_EQ(text("cardNum_txt"), "8/8");
  EXPECT_EQ(text("myHp_txt"), "HP:55217");
  EXPECT_EQ(text("enemyInfo_panel/name_txt"), "铁臂镖头");
  EXPECT_EQ(text("enemyInfo_panel/hp_txt"), "HP:64210");
  EXPECT_EQ(text("enemyInfo_panel/enemyCardNum_panel/cardNum_txt"), "8/8");
  EXPECT_EQ(text("userHead_panel/mainLevel_panel/level_txt"), FightPropertyView::firstCharacter(user->uName));
  // The hand of p1 "11,13,14" in boxes 1 to 3, each face with its card's name.
  for (std::size_t box : {1u, 2u, 3u}) {
    const auto& face = view->headCardBoxArr[box]->handCardView;
    ASSERT_TRUE(face && face->cardInfo) << box;
    auto name = std::dynamic_pointer_cast<TText>(engine::TestDriver::findIn(face->cardImg_Panel, "name_txt"));
    ASSERT_TRUE(name) << box;
    EXPECT_EQ(name->text(), face->cardInfo->cardName);
  }
  EXPECT_FALSE(view->headCardBoxArr[0]->handCardView) << "a hand of three leaves the outer boxes empty";

  ASSERT_FALSE(labels.empty()) << "no label list beside the application directory";
  testing::expectNothingUnderTexts(view, labels);
  ASSERT_NO_FATAL_FAILURE(testing::saveShot(world.driver, "dorvane-battle-hand.png"));

  // Full-screen day and night pictures on the software renderer make these frames slow.
  // The help picture covers the screen until it is tapped.
  ASSERT_TRUE(view->helpView && view->fightHelp_btn);
  ASSERT_TRUE(world.driver.tap(view->fightHelp_btn));
  EXPECT_TRUE(view->helpView->visible());
  auto picture = view->helpView->getChildByName("fightHelpImg");
  ASSERT_TRUE(picture) << "the help picture is in the other-texture list";
  EXPECT_GT(picture->width(), 0);
  ASSERT_TRUE(world.driver.tap(view->helpView));
  EXPECT_FALSE(view->helpView->visible());

  ASSERT_TRUE(world.driver.runUntil([&] { return result() != nullptr; }, 2400, 90)) << "no result";
  EXPECT_EQ(view->roundIndex, 3);
}

}  // namespace
}  // namespace dorvane
