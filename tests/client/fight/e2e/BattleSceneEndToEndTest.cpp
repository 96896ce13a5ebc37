// The battle as a player meets it, against the local test server in-process: the demo opens the
// battle hidden behind the clouds, shows it once its day picture has arrived, deals the hand, and
// the screen with the hand dealt reads as it should (every text in place, nothing drawn under a
// text), then plays round by round to its result.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "application/view/PopupViewManager.h"
#include "application/view/fight/FightSceneView.h"
#include "application/view/fight/PVE/components/FightResultView.h"
#include "system/utils/tcontrol/TText.h"
#include "tests/client/fight/FightTestSupport.h"
#include "tests/client/support/ArtLabelChecks.h"
#include "tests/client/hall/HallTestSupport.h"
#include "tests/client/support/LiveClientSupport.h"

namespace dorvane {
namespace {

namespace fs = std::filesystem;

constexpr int kDemoTutorial = 90;

std::shared_ptr<FightSceneView> findView(const engine::DisplayObjectPtr& node) {
  if (auto view = std::dynamic_pointer_cast<FightSceneView>(node)) return view;
  if (auto c = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(node))
    for (int i = 0; i < c->numChildren(); ++i)
      if (auto found = findView(c->getChildAt(i))) return found;
  return nullptr;
}

class BattleEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.started) << world.server.lastError();
    testing::resetHallState();
    testing::resetFight();
    testing::prepareLiveStartup(world);
    world.ship("config/tutorial.xml",
               R"(<?xml version="1.0" encoding="UTF-8"?><tutorials><tutorial id="90" name="tutorial90" frontSendEnd="0" nextId="0">)"
               R"(<step id="1" savePoint="false"><action name="GotoSceneAction" type="2"/></step></tutorial></tutorials>)");
  }
  void TearDown() override {
    testing::resetFight();
    testing::resetHallState();
    testing::keepBottomBar();
  }
  std::shared_ptr<FightSceneView> battle() const {
    auto app = GameConfig::getInstance().appView.lock();
    return app ? findView(app->sceneView) : nullptr;
  }
  std::shared_ptr<FightResultView> result() const {
    auto app = GameConfig::getInstance().appView.lock();
    return app && app->popView ? std::dynamic_pointer_cast<FightResultView>(app->popView->baseSprite) : nullptr;
  }
  static bool handDealt(const FightSceneView& view) {
    int dealt = 0;
    for (const auto& box : view.headCardBoxArr)
      if (box->grayCardView && box->grayCardView->visible()) ++dealt;
    return dealt == 3;
  }

  testing::StartupWorld world;
  testing::ArtLabels labels;
  std::shared_ptr<vollun> entry;
};

TEST_F(BattleEndToEnd, TheDemoShowsTheBattleWithItsDayPictureDealsTheHandAndReadsWell) {
  ASSERT_TRUE(testing::enterHallAs(world, entry, "veteran01", "secret03")) << "the hall did not open";
  ASSERT_TRUE(TutorialProxy::getInstance().startTutorial(kDemoTutorial));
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
  const auto shot = fs::temp_directory_path() / "dorvane-battle-hand.png";
  ASSERT_TRUE(world.driver.screenshot(shot.string()));
  if (!std::getenv("DORVANE_KEEP_SHOTS")) fs::remove(shot);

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
