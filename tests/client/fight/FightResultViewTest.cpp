// The fight result popup as the dispatcher opens it: win and loss layouts, the stage's condition
// line and rewards, the tower tip, and where its buttons lead.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "application/controller/result/TutorialFightShowController.h"
#include "application/view/BottomManager.h"
#include "application/view/PopupViewManager.h"
#include "application/view/fight/PVE/components/FightResultRewardListItemClass.h"
#include "application/view/fight/PVE/components/FightResultView.h"
#include "application/model/fight/FightHooks.h"
#include "engine/ui/List.h"
#include "tests/client/fight/FightTestSupport.h"
#include "tests/client/support/ScreenshotSupport.h"
#include "tests/client/widgets/WidgetTestSupport.h"

namespace dorvane {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Hands an end round to the fight proxy and reads back the popup that follows. open() makes a
// fight of the given kind the current one, passes the round to endFightFun, runs two frames and
// takes the view from popView's baseSprite. The tests then look up panel controls by name, press
// buttons and compare the screens asked for on scenesViewSignal. The proxies and models are
// singletons shared between tests, so the fight is reset both before and after each one.
class ResultPopup : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::resetFight();
    testing::loadFightTables();
    testing::loadFightLayout();
    const fs::path atlas = testing::builtAppDir() / "res/ui/fightUi";
    // The .xml alone decides whether both atlas files are read. Without it the load is skipped and
    // the tests go on without the atlas.
    if (fs::exists(atlas.string() + ".xml"))
      world.store.addMTexture("fightUi", testing::readFile(atlas.string() + ".xml"), testing::readFile(atlas.string() + ".png"));
    connectFightHooks();
  }
  void TearDown() override {
    // The loss test installs a request that writes to one of its local variables, so it must be
    // gone before another test can reach it.
    BottomManager::getInstance().setShopRequest(nullptr);
    testing::resetFight();
  }

  // The end round handed over as the battle does, for a fight of the kind.
  std::shared_ptr<FightResultView> open(int kind, json round) {
    FightTypeObject f;
    f.type = kind;
    f.tollgateName = "黑风岭";
    // Kind 9 is opened without stage data; the other kinds carry a pid.
    if (kind != 9) f.data = Payload(json{{"pid", 810101}});
    FightProxy::getInstance().currentFightType = f;
    FightProxy::getInstance().endFightFun(round);
    world.driver.runFrames(2);
    // The cast gives null when no popup, or one of another type, is open, so tests assert the view
    // before using it.
    return std::dynamic_pointer_cast<FightResultView>(world.app()->popView->baseSprite);
  }
  // A control that is absent counts as hidden, so false alone does not tell a hidden control from
  // a missing one.
  static bool shown(const std::shared_ptr<FightResultView>& view, const std::string& name) {
    auto o = view->panel()->sonDisplay(name);
    return o && o->visible();
  }
  // A path that leads to no text comes back as a marker holding the path, so the failed comparison
  // names the control.
  static std::string text(const std::shared_ptr<FightResultView>& view, const std::string& path) {
    auto t = std::dynamic_pointer_cast<TText>(engine::TestDriver::findIn(view->panel(), path));
    return t ? t->text() : "<no " + path + ">";
  }
  // A failed ASSERT here returns from tap() only; the calling test carries on.
  void tap(const std::shared_ptr<FightResultView>& view, const std::string& button) {
    ASSERT_TRUE(world.driver.tap(view->panel()->sonDisplay(button))) << button;
  }

  testing::WidgetWorld world;
  testing::ScreenLog scenes{GameSignals::scenesViewSignal};
};

TEST_F(ResultPopup, AWonStageShowsItsGainsConditionAndRewards) {
  auto& model = AppModelList::getInstance().cdataModel();
  // These are the objects the reward text names below: "1,5" is card 5 and "2,9" is equipment 9.
  model.putCard(5, {{"cardId", 100101}});
  model.putEquip(9, {{"equipId", 231101}});
  // f4 splits at the semicolons into "1,5", "7" and "2,9". The middle piece has no id and is
  // dropped, which leaves two reward rows.
  auto view = open(1, {{"a1", 2}, {"f0", 1}, {"f1", 1}, {"f2", 12500}, {"f3", 40}, {"f4", "1,5;7;2,9"}, {"f5", "1;3"}});
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->missingControls().empty()) << view->missingControls().front();
  EXPECT_TRUE(shown(view, "fWinTitle_Image"));
  EXPECT_FALSE(shown(view, "fFailTitle_Image"));
  EXPECT_TRUE(shown(view, "huodejiemian_Image"));
  EXPECT_EQ(text(view, "frCoin_panel/num_txt"), "12,500");
  EXPECT_EQ(text(view, "frExp_panel/num_txt"), "40");
  EXPECT_EQ(text(view, "frShengw_panel/num_txt"), "0");
  EXPECT_EQ(text(view, "tollgate_txt"), "黑风岭");
  // The popup puts a prefix and a cleared mark around the condition; conditionText("1;3") by
  // itself gives only the middle part.
  EXPECT_EQ(text(view, "word_txt"), "通关条件：3回合内获胜(已通关)");
  for (const char* b : {"qianghua_btn", "zhenrong_btn", "shangcheng_btn"}) EXPECT_FALSE(shown(view, b)) << b;

  ASSERT_TRUE(shown(view, "rewardList_list"));
  auto list = view->panel()->sonDisplayAs<TList>("rewardList_list")->listPanel;
  ASSERT_EQ(list->numItems(), 2);
  EXPECT_EQ(list->itemAt(0), (json{{"type", 1}, {"id", 5.0}}));
  EXPECT_EQ(list->itemAt(1), (json{{"type", 2}, {"id", 9.0}}));
  world.driver.runFrames(2);
  auto row = std::dynamic_pointer_cast<FightResultRewardListItemClass>(list->rendererFor(0));
  ASSERT_TRUE(row);
  // The row must resolve id 5 to the player's own card in the model.
  EXPECT_EQ(row->record(), model.getCard(5));

  world.driver.runFrames(20);
  const auto shot = dorvane::testing::tempShot("dorvane-fight-result.png");
  ASSERT_TRUE(world.driver.screenshot(shot.string()));
  if (!std::getenv("DORVANE_KEEP_SHOTS")) fs::remove(shot);
}

TEST_F(ResultPopup, TheConditionTextFillsItsPlaceholdersInOrder) {
  struct Case {
    std::string f5, text;
  };
  // The number before the semicolon picks the text and the values after it fill $1$, $2$ in turn.
  // "2;3,1" fills both places, "2;3" leaves $2$ standing, and the surplus values of "0;4,5" are
  // ignored. An unknown or unreadable number gives an empty text.
  const Case cases[] = {
      {"1;3", "3回合内获胜"},
      {"2;3,1", "上阵镖师不超过3名，获胜时存活1名以上"},
      {"2;3", "上阵镖师不超过3名，获胜时存活$2$名以上"},
      {"0;4,5", "击败全部敌人"},
      {"10;1", ""},
      {"x", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FightResultView::conditionText(c.f5), c.text) << c.f5;
  // "7" lacks an id and the closing semicolon adds no row, so two of the pieces count.
  EXPECT_EQ(FightResultView::rewardRows("1,5;7;2,9;").size(), 2u);
  EXPECT_TRUE(FightResultView::rewardRows("").empty());
}

TEST_F(ResultPopup, ALossOffersTheWaysToGetStrongerButNotInTheStageTutorial) {
  // f4 and f5 are filled in, so the empty condition and the hidden list below do not come from
  // missing data.
  auto view = open(2, {{"a1", 2}, {"f0", 0}, {"f4", "1,5"}, {"f5", "1;3"}});
  ASSERT_TRUE(view);
  EXPECT_TRUE(shown(view, "fFailTitle_Image"));
  EXPECT_TRUE(shown(view, "shibaitixing_Image"));
  EXPECT_FALSE(shown(view, "huodejiemian_Image"));
  for (const char* b : {"qianghua_btn", "zhenrong_btn", "shangcheng_btn"}) EXPECT_TRUE(shown(view, b)) << b;
  // Kinds other than a stage show neither condition nor rewards.
  EXPECT_EQ(text(view, "word_txt"), "");
  EXPECT_EQ(text(view, "tollgate_txt"), "战斗结束");
  EXPECT_FALSE(shown(view, "rewardList_list"));

  // The shop opens through the bottom bar's request, whose way back is the main hall.
  std::function<void()> back;
  // The callback is only stored and no shop opens, so the popup is still there for the next
  // button.
  BottomManager::getInstance().setShopRequest([&](std::function<void()> f) { back = std::move(f); });
  tap(view, "shangcheng_btn");
  ASSERT_TRUE(back);
  // The loss buttons leave the popup to the scene change, which closes it.
  tap(view, "zhenrong_btn");
  EXPECT_EQ(scenes.names.back(), "scenes_team_view");
  EXPECT_FALSE(view->panel());
  back();
  EXPECT_EQ(scenes.names.back(), "scenes_main_view");

  // The same kind of loss for a stage, now with the tutorial running at newbieTID 2, must hide the
  // three buttons shown above.
  TutorialProxy::getInstance().isRun = true;
  TutorialProxy::getInstance().newbieTID = 2;
  view = open(1, {{"a1", 2}, {"f0", 0}});
  for (const char* b : {"qianghua_btn", "zhenrong_btn", "shangcheng_btn"}) EXPECT_FALSE(shown(view, b)) << b;
}

TEST_F(ResultPopup, ATowerWinShowsTheTipAndNoNumbers) {
  auto view = open(10, {{"a1", 2}, {"f0", 1}, {"f2", 50}});
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->towerTip()->visible());
  EXPECT_EQ(view->towerTip()->parent(), view->panel().get());
  for (const char* hidden : {"huodejiemian_Image", "frCoin_panel", "frExp_panel", "frShengw_panel"})
    EXPECT_FALSE(shown(view, hidden)) << hidden;
  view = open(10, {{"a1", 2}, {"f0", 0}});
  EXPECT_FALSE(view->towerTip()->visible());
  EXPECT_TRUE(shown(view, "fFailTitle_Image"));
  EXPECT_TRUE(shown(view, "qianghua_btn"));
}

TEST_F(ResultPopup, OkAfterTheDemoShowsAPendingLevelUpAndThenTheHall) {
  // Rising from level 4 to 5 leaves the level-up pending before the popup opens.
  world.player().setLevel(4);
  world.player().setLevel(5);
  ASSERT_TRUE(UserUpgradeProxy::getInstance().isHadUserUpgrade);
  TutorialProxy::getInstance().delayNewTIDArr.clear();
  auto view = open(9, TutorialFightShowController::demoRounds().back());
  ASSERT_TRUE(view);
  EXPECT_EQ(text(view, "frCoin_panel/num_txt"), "938");
  tap(view, "resultOK_btn");
  EXPECT_FALSE(view->panel()) << "the popup closed";
  EXPECT_TRUE(UserUpgradeProxy::getInstance().isUserUpgradeRun);
  // The hall has to wait: the level-up runs first, and only the tap after 2.5 seconds lets the
  // scene change through.
  EXPECT_TRUE(scenes.names.empty());
  world.advance(2.5);
  world.driver.tapAt(384, 512);
  world.driver.runFrames(2);
  EXPECT_EQ(scenes.names, std::vector<std::string>{"scenes_main_view"});
}

}  // namespace
}  // namespace dorvane
