// The tower and the sweep as veteran01 meets them, against the local test server in-process:
// the hall's tower entry opens the tower at the next level, its rewards list and ranking open
// over it, a tower fight played turn by turn returns to the tower, which then shows the level
// after; and a ten-sweep of a won stage meets a bandit and shows its gains. Each screen's texts
// are checked in the display tree, no placeholder picture draws under a text, and a screenshot
// of each is written to the temporary folder (DORVANE_KEEP_SHOTS keeps them).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "application/model/ChatProxy.h"
#include "application/model/PataProxy.h"
#include "application/view/ApplicationMediator.h"
#include "application/view/PopupViewManager.h"
#include "application/view/PromptManager.h"
#include "application/view/ui/components/prompt/PromptPataCheckPopuoView.h"
#include "application/view/ui/components/bright/BrightResultView.h"
#include "application/view/ui/components/bright/BrightSceneManager.h"
#include "application/view/ui/components/bright/TollgateShowPopuoView.h"
#include "application/view/ui/components/mian/CentreDownMenuView.h"
#include "application/view/ui/components/mian/MainSceneManager.h"
#include "application/view/ui/components/pata/PataAwardListPopuoView.h"
#include "application/view/ui/components/pata/PataMainView.h"
#include "application/view/ui/components/pata/PataRankListPopuoView.h"
#include "application/view/ui/components/pata/PataSceneManager.h"
#include "engine/ui/List.h"
#include "system/utils/tcontrol/TText.h"
#include "tests/client/support/BattleTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

// Drives the whole client through taps and signals, from login to the hall and on into the tower
// or the sweep, with the local server answering. The fixture prepares the veteran's line-up before
// login, and its helpers poll the application until a scene or popup of the wanted type is built
// and no request is pending. The tests depend on that order: a screen is awaited before it is read
// or tapped, and values such as silver, vitality and request counts are noted before the action
// that changes them. Player data, flags and the current scene are reached through shared
// singletons.
class TowerEndToEnd : public testing::LiveBattleFixture {
 protected:
  void SetUp() override {
    LiveBattleFixture::SetUp();
    // A failed ASSERT in the base SetUp leaves only that function, so it is checked here before
    // the server state is touched.
    if (HasFatalFailure()) return;
    // A line-up of three heroes the card table knows: the veteran's first card and two spares.
    world.server.withState([](testserver::GameState& s) {
      // The card list is changed on the server before any test logs in, so the client receives
      // this line-up with the rest of the player's data.
      s.playerData(*s.findRole(1003, 8001))["cardList"] = "1,11,12,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    });
  }
  static std::shared_ptr<ApplicationMediator> app() { return GameConfig::getInstance().appView.lock(); }
  // Returns null until the application and its scene view exist, which lets the waiting helpers
  // poll it while scenes change.
  static engine::DisplayObjectPtr scene() {
    auto a = app();
    return a && a->sceneView ? a->sceneView->baseSprite : nullptr;
  }
  std::shared_ptr<PataMainView> waitForTower() {
    std::shared_ptr<PataMainView> view;
    // The condition rewrites view on each try, so after a timeout it may hold a screen that is not
    // ready. That is why the result of the wait, and not the pointer, decides what is returned.
    // Null means the tower never became ready.
    const bool shown = world.driver.runUntil(
        [&] {
          auto s = std::dynamic_pointer_cast<PataSceneManager>(scene());
          view = s ? std::dynamic_pointer_cast<PataMainView>(s->view()) : nullptr;
          return view && view->panel() && !GameConfig::getInstance().isRequestServer;
        },
        1200, 20);
    return shown ? view : nullptr;
  }
  template <typename T>
  std::shared_ptr<T> waitForPopup() {
    // The cast makes the wait specific: a popup of another type in the same place counts as
    // nothing, and polling goes on. As with the tower, a built panel and no pending request are
    // both needed.
    std::shared_ptr<T> view;
    const bool shown = world.driver.runUntil(
        [&] {
          auto a = app();
          view = a && a->popView ? std::dynamic_pointer_cast<T>(a->popView->baseSprite) : nullptr;
          return view && view->panel() && !GameConfig::getInstance().isRequestServer;
        },
        900, 15);
    return shown ? view : nullptr;
  }
  void shot(const std::string& name) {
    std::string stem("dorvane-tower-");
    stem.append(name).append(".png");
    testing::saveShot(world.driver, stem, 1000u);
  }
  // A missing control, or one that is not a text, yields a marker with its path. The comparison
  // then fails and names the control instead of dereferencing null.
  static std::string textOf(const engine::DisplayObjectPtr& root, const std::string& path) {
    auto t = std::dynamic_pointer_cast<TText>(engine::TestDriver::findIn(root, path));
    return t ? t->text() : std::string("<no ").append(path).append(">");
  }
  // A turn whose reply is still on its way keeps its command open: that is no new turn.
  static bool turnReady(const FightSceneView& view) {
    // The qualifier matters, because inside the class the plain name would find this method again
    // and recurse without end.
    return testing::turnReady(view) && !GameConfig::getInstance().isRequestServer;
  }
};

TEST_F(TowerEndToEnd, TheVeteranClimbsALevelFromTheHallAndIsBackAtTheNext) {
  ASSERT_FALSE(labels.empty()) << "no label list beside the application directory";
  ASSERT_TRUE(testing::enterHallAs(world, entry, "veteran01", "secret03")) << "the hall did not open";
  // The loop below plays each turn through taps on cards and the start button, so auto fight is
  // switched off before the battle.
  GameConfig::getInstance().isOpenAutoFight = false;
  auto hall = std::dynamic_pointer_cast<MainSceneManager>(app()->sceneView->currteSprite);
  ASSERT_TRUE(hall && hall->centreDownMenuView());
  ASSERT_TRUE(world.driver.tap(hall->centreDownMenuView()->button("yabiao_btn")));
  auto tower = waitForTower();
  ASSERT_TRUE(tower) << "the tower did not open from the hall";
  world.driver.runFrames(30);
  ASSERT_TRUE(tower->missingControls().empty()) << tower->missingControls().front();
  // The level is read from the player record, and the later expectations are built on it: the next
  // level shown, the fight asked for and the level after the win.
  const int level = AppModelList::getInstance().cdataModel().userObject->pataNowLevel;
  EXPECT_EQ(tower->level(), level);
  const std::string next = std::to_string(level + 1);
  EXPECT_EQ(textOf(tower->panel(), "pataMainTop_panel/ptPassName_txt"), next);
  EXPECT_EQ(textOf(tower->panel(), "pataMainTop_panel/ptTiaojian_txt"), "战斗胜利");
  EXPECT_EQ(textOf(tower->panel(), "pataMainCentre_panel/pataBossName_panel/bossName_txt"), std::string("第").append(next).append("关"));
  EXPECT_EQ(textOf(tower->panel(), "pataMainTop_panel/money_txt"), "250,000");
  // The words on these buttons belong to their pictures, not to text controls, so they are looked
  // up in the label list. Only the first entry spells out std::pair, which fixes the type for the
  // others.
  for (const auto& [control, words] : {std::pair{"pataJiangLi_btn.png", "奖励"}, {"pataPaihangBan_btn.png", "排行榜"},
                                       {"pataChongzhi_btn.png", "领取"}})
    EXPECT_EQ(labels.wordsOf(control, "res/ui/pataUi.png"), words) << control;
  // The boss picture appears some time after the panel, so it is awaited before the overlap check
  // and the screenshot.
  ASSERT_TRUE(world.driver.runUntil([&] { return tower->bossPanel()->getChildByName("boss_Image") != nullptr; }, 300, 10));
  testing::expectNothingUnderTexts(tower, labels);
  shot("main");

  // The level rewards, then the ranking, over the tower.
  ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(tower->panel(), "pataMainTop_panel/pataJiangLi_btn")));
  auto rewards = waitForPopup<PataAwardListPopuoView>();
  ASSERT_TRUE(rewards) << "no rewards list";
  world.driver.runFrames(30);
  ASSERT_TRUE(rewards->missingControls().empty()) << rewards->missingControls().front();
  auto firstRow = rewards->list()->listPanel->rendererFor(0);
  ASSERT_TRUE(firstRow);
  testing::expectNothingUnderTexts(rewards, labels);
  shot("rewards");
  // The popup is closed with its own button and given some frames to go, because the next tap is
  // aimed at the tower underneath.
  ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(rewards->panel(), "pataClose_btn")));
  world.driver.runFrames(30);

  ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(tower->panel(), "pataMainTop_panel/pataPaihangBan_btn")));
  auto ranking = waitForPopup<PataRankListPopuoView>();
  ASSERT_TRUE(ranking) << "no ranking";
  // The popup can be ready before its list has made any rows, so the first row is awaited
  // separately.
  ASSERT_TRUE(world.driver.runUntil([&] { return ranking->list()->listPanel->rendererFor(0) != nullptr; }, 300, 10));
  world.driver.runFrames(5);
  ASSERT_TRUE(ranking->missingControls().empty()) << ranking->missingControls().front();
  // The ranking is opened with the next level, not the cleared one: with level 1 cleared it shows
  // 2.
  EXPECT_EQ(ranking->level(), level + 1);
  EXPECT_EQ(ranking->guan()->text(), next);
  testing::expectNothingUnderTexts(ranking, labels);
  shot("ranking");
  ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(ranking->panel(), "pataClose_btn")));
  world.driver.runFrames(10);

  // The daily claim asks first, in the tower's box with its tick.
  GameConfig::getInstance().isPataShowTips = true;
  ASSERT_TRUE(world.driver.tap(tower->claimButton()));
  std::shared_ptr<PromptPopuoView> box;
  // The box is recognised by its type, so an ordinary prompt would let this wait run out. The
  // assignment inside the condition keeps the box for the steps below.
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return (box = std::dynamic_pointer_cast<PromptPataCheckPopuoView>(app()->promptView->promptView())) != nullptr; },
      300, 10));
  world.driver.runFrames(30);
  EXPECT_EQ(world.server.requestCount("getTotalReward"), 0u);
  testing::expectNothingUnderTexts(box, labels);
  shot("claim-prompt");
  auto ok = box->shownButton("pataTrOk_btn");
  ASSERT_TRUE(ok);
  ASSERT_TRUE(world.driver.tap(ok));
  // First the request is seen at the server, then the reply in the counter. One claim was left, so
  // it falls to 0 and the button turns grey.
  ASSERT_TRUE(world.driver.runUntil([&] { return world.server.requestCount("getTotalReward") == 1u; }, 300, 10));
  ASSERT_TRUE(world.driver.runUntil([&] { return textOf(tower->panel(), "pataMainBottom_panel/pataReceiveTips_panel/receiveNum_txt") == "0"; }, 300, 10));
  EXPECT_TRUE(tower->claimButton()->filter()) << "no claims left";
  world.driver.runFrames(60);

  // Read after the daily claim has been paid, so that the fight's silver can be told apart: 250000
  // + 1000 = 251000 here, and 251300 after the win.
  const auto silverBefore = AppModelList::getInstance().cdataModel().userObject->money2;
  EXPECT_EQ(silverBefore, 250000 + 1000) << "the daily reward of level 1";

  // The boss: a tower fight of the next level, ended turn by turn.
  ASSERT_TRUE(world.driver.tap(tower->bossPanel()));
  std::shared_ptr<FightSceneView> battle;
  ASSERT_TRUE(world.driver.runUntil([&] { return (battle = testing::findFightView(app()->sceneView)) != nullptr; }, 1200, 20))
      << "no battle opened";
  // The level in the request shows that the tap asked for the floor after the cleared one.
  const json init = world.server.requestsFor("initTollgate").front().body;
  EXPECT_EQ(init.value("level", 0), level + 1);
  // Null until the result popup is open. It is asked again at each use, because the fight may be
  // decided at any point while a turn plays out.
  auto result = [&] {
    return app()->popView ? std::dynamic_pointer_cast<FightResultView>(app()->popView->baseSprite) : nullptr;
  };
  // The floor's boss, not the first stage's monster: the monster of the floor's group.
  const json opened = world.server.fixture("fight-tower")["levels"][std::to_string(level + 1)];
  ASSERT_TRUE(opened.contains("monsterGroup")) << "the fixture names floor " << level + 1 << "'s group";
  // The battle view exists before its enemies do, and the cards need a target, so the enemy list
  // is awaited first.
  ASSERT_TRUE(world.driver.runUntil([&] { return !battle->fightRound->enemyList.empty(); }, 600, 10));
  // Each turn plays the whole hand at the boss until the fight is decided.
  int turns = 0;
  // The limit of twelve turns keeps an undecided fight from looping on. The wait for the result
  // after the loop then fails with its own message.
  while (!result() && turns < 12) {
    ASSERT_TRUE(world.driver.runUntil([&] { return result() || turnReady(*battle); }, 1800, 30)) << "turn " << turns;
    // Leaving before the counter is raised keeps turns equal to the number of turns really sent,
    // which is compared with the server's request count later.
    if (result()) break;
    ++turns;
    for (int id : testing::handIds(*battle)) {
      ASSERT_TRUE(world.driver.tap(battle->getCardBoxItem(id)->handCardView));
      world.driver.runFrames(8);
    }
    // The request count and the turn's command are noted before the start button is tapped. Read
    // afterwards, they could already belong to the new state, and the waits below would have
    // nothing to compare with.
    const std::size_t sent = world.server.requestCount("fightTollgate");
    const auto turn = testing::turnCommand(*battle);
    ASSERT_TRUE(world.driver.tap(battle->startFight_btn));
    ASSERT_TRUE(world.driver.runUntil([&] { return world.server.requestCount("fightTollgate") == sent + 1; }, 300, 20))
        << "turn " << turns;
    // The turn has to finish playing, or end the fight, before the next pass looks at the hand
    // again.
    ASSERT_TRUE(world.driver.runUntil([&] { return result() || testing::turnPlayed(*battle, turn); }, 1800, 30))
        << "turn " << turns;
  }
  ASSERT_TRUE(world.driver.runUntil([&] { return result() && result()->panel(); }, 1800, 30)) << "no result";
  EXPECT_EQ(world.server.requestCount("fightTollgate"), static_cast<std::size_t>(turns)) << "one request a turn";
  EXPECT_EQ(AppModelList::getInstance().cdataModel().userObject->pataNowLevel, level + 1) << "the win raised the level";
  EXPECT_EQ(AppModelList::getInstance().cdataModel().userObject->money2, silverBefore + 300) << "and paid its silver";
  world.driver.runFrames(30);
  ASSERT_TRUE(world.driver.tap(result()->panel()->sonDisplay("resultOK_btn")));
  auto after = waitForTower();
  ASSERT_TRUE(after) << "not back on the tower";
  // The old tower is still held by the test, so its address cannot be reused, and a different
  // pointer proves that a new screen was built.
  EXPECT_NE(after, tower);
  EXPECT_EQ(after->level(), level + 1);
  // With level 1 at the start, the win makes it 2 and the new screen offers level 3.
  EXPECT_EQ(textOf(after->panel(), "pataMainTop_panel/ptPassName_txt"), std::to_string(level + 2));
  shot("after");
}

TEST_F(TowerEndToEnd, TheVeteransFirstTenSweepMeetsABanditAndShowsItsGains) {
  ASSERT_TRUE(testing::enterHallAs(world, entry, "veteran01", "secret03")) << "the hall did not open";
  // The stage popup's sweep button opens this; the sweep popup is asked for by its name here.
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_bright_view"));
  // The map must be in place first, because the sweep popup is looked for in this scene's overlay,
  // not in the application's popup view.
  std::shared_ptr<BrightSceneManager> map;
  ASSERT_TRUE(world.driver.runUntil([&] { return (map = std::dynamic_pointer_cast<BrightSceneManager>(scene())) != nullptr; },
                                    900, 15));
  world.driver.runFrames(10);
  GameSignals::brightViewSignal.dispatch(Payload::named("toll_show_scenes_view").with("point_id", 810101).with("level", 1));
  std::shared_ptr<TollgateShowPopuoView> sweep;
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return (sweep = std::dynamic_pointer_cast<TollgateShowPopuoView>(map->overlay())) && sweep->panel(); }, 600, 10));
  world.driver.runFrames(30);
  ASSERT_TRUE(sweep->missingControls().empty()) << sweep->missingControls().front();
  for (const auto& [control, words] : {std::pair{"zoubiao_btn.png", "扫荡1次"}, {"saodang_btn.png", "扫荡10次"}})
    EXPECT_EQ(labels.wordsOf(control, "res/ui/Bright_show.png"), words) << control;
  testing::expectNothingUnderTexts(sweep, labels);
  shot("sweep");

  // Ten runs cost 20 vitality, so the veteran needs at least that much. The value is noted now to
  // measure the drop after the sweep.
  const int vit = AppModelList::getInstance().cdataModel().userObject->currVit;
  ASSERT_GE(vit, 20);
  ASSERT_TRUE(world.driver.tap(sweep->panel()->sonDisplay("saodang_btn")));
  // The result opens in the application's popup view, unlike the sweep popup, so the general
  // helper can wait for it.
  auto shown = waitForPopup<BrightResultView>();
  ASSERT_TRUE(shown) << "no sweep result";
  EXPECT_TRUE(ChatProxy::getInstance().isBandit) << "the first ten-sweep meets a bandit";
  EXPECT_EQ(world.server.requestsFor("zouBiao").front().body.value("num", 0), 10);
  EXPECT_EQ(AppModelList::getInstance().cdataModel().userObject->currVit, vit - 20);
  world.driver.runFrames(30);
  ASSERT_TRUE(shown->missingControls().empty()) << shown->missingControls().front();
  // Ten runs of 810101 at 普通, by the stage popup's 34 silver and 25 experience.
  EXPECT_EQ(shown->moneyText(), "340");
  EXPECT_EQ(shown->expText(), "250");
  testing::expectNothingUnderTexts(shown, labels);
  shot("sweep-result");
  ASSERT_TRUE(world.driver.tap(shown->panel()->sonDisplay("resultOK_btn")));
  world.driver.runFrames(10);
  // The test still holds the view, so closing is judged by its having left the display tree.
  EXPECT_FALSE(shown->parent());
}

}  // namespace
}  // namespace dorvane
