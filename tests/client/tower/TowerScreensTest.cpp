// The tower screen, its level rewards list and its ranking against the local test server
// in-process: what each shows for the player's progress, and what a tap on it sends.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "application/view/ui/components/pata/PataAwardListItemClass.h"
#include "application/view/ui/components/pata/PataAwardListPopuoView.h"
#include "application/view/ui/components/pata/PataMainView.h"
#include "application/view/ui/components/pata/PataRankListItemView.h"
#include "application/view/ui/components/pata/PataRankListPopuoView.h"
#include "application/view/ui/components/pata/PataSceneManager.h"
#include "engine/display/Image.h"
#include "engine/ui/List.h"
#include "tests/client/support/ArtLabelChecks.h"
#include "tests/client/support/ScreenshotSupport.h"
#include "tests/client/tower/SweepTowerTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// Builds the tower's views directly on the test stage with empty mediators and compares them with
// the progress set for the player. The fixture tests first write that progress with setTower, then
// create a view, then read its controls or tap them, running frames until a reply shows. The views
// share state through singletons such as GameConfig, PataProxy and AppModelList, so progress and
// flags must be in place before the view that depends on them is used. The helpers open the tower,
// find its bottom controls by name and collect the rows a list is showing.
class TowerScreens : public SweepTowerFixture {
 protected:
  ArtLabels labels;
  static engine::DisplayObjectPtr bottom(const PataMainView& v, const std::string& name) {
    std::string path("pataMainBottom_panel/");
    path.append(name);
    return engine::TestDriver::findIn(v.panel(), path);
  }
  // The level travels in the payload, apart from the progress set on the server side, so callers
  // pass the same number to setTower first and then here.
  std::shared_ptr<PataMainView> tower(int level) {
    return show(std::make_shared<PataMainView>("pata", std::weak_ptr<BaseMediator>{}, Payload().with("level", level)));
  }
  template <typename Row, typename View>
  static std::vector<std::shared_ptr<Row>> rows(const View& v) {
    // Only renderers currently visible are collected, so a test that wants all rows has to scroll
    // and call this again. Renderers of another type are dropped by the cast.
    std::vector<std::shared_ptr<Row>> out;
    for (const auto& r : v.list()->listPanel->visibleRenderers())
      if (auto row = std::dynamic_pointer_cast<Row>(r)) out.push_back(row);
    return out;
  }
};

TEST(TowerDailyReward, OnlySilverAndIngotsOfKindZeroCount) {
  struct Case {
    const char* reward;
    int silver, ingots;
  };
  // Entries are split by semicolons and hold kind, id and amount. In the first case 0,990001,500
  // gives 500 silver, the middle entry is passed over because its kind is 1, and 0,990002,20 gives
  // 20 ingots.
  const Case cases[] = {
      {"0,990001,500;1,100306,1;0,990002,20", 500, 20},
      {"0,990001,2000", 2000, 0},
      {"0,990001,100;0,990001,300", 300, 0},  // a later entry of one id replaces the earlier
      {"1,990001,700;0,990002", 0, 0},        // another kind, and an entry short of a field
      {"", 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PataMainView::dailyAmounts(c.reward), (std::pair<int, int>{c.silver, c.ingots})) << c.reward;
}

TEST_F(TowerScreens, TheScreenShowsTheNextLevelAndTheDailyRewardOfTheLevelCleared) {
  struct Case {
    int level;
    const char* next;
    const char* boss;
    int silver, ingots;
  };
  // The next level is the cleared one plus one, while the reward belongs to the cleared one. Level
  // 3 therefore shows "4" with 2000 silver, and level 0 has no cleared level and so no reward at
  // all.
  const Case cases[] = {{0, "1", "第1关", 0, 0}, {3, "4", "第4关", 2000, 0}, {4, "5", "第5关", 2500, 5}};
  for (const Case& c : cases) {
    // The second argument is the number of daily claims left, read back below as "2", and the
    // array lists the levels whose rewards are already claimed.
    setTower(c.level, 2, json::array());
    // This comes before the view is built, because opening the screen is what should bring about
    // the report checked below.
    awaitReport("tutorial8", 1);
    auto view = tower(c.level);
    // The streamed part of a gtest assertion is evaluated only when it fails, so front() is never
    // called on an empty list.
    ASSERT_TRUE(view->missingControls().empty()) << view->missingControls().front();
    EXPECT_TRUE(reported(8, 1)) << c.level;
    EXPECT_EQ(view->text("ptPassName_txt"), c.next);
    EXPECT_EQ(view->text("bossName_txt"), c.boss);
    EXPECT_EQ(view->text("ptTiaojian_txt"), "战斗胜利");
    EXPECT_EQ(view->text("receiveNum_txt"), "2");
    EXPECT_EQ(view->text("money_txt"), "250,000");
    EXPECT_EQ(view->text("money2_txt"), "5,000");
    EXPECT_EQ(view->shownAmounts(), (std::pair<int, int>{c.silver, c.ingots})) << c.level;
    for (const char* name : {"ptYinbiNum_txt", "tongbi.png", "ptYuanbaoNum_txt", "yuanbao.png"}) {
      auto part = bottom(*view, name);
      ASSERT_TRUE(part) << name;
      // The letters of the name choose the amount: "ptYinbiNum_txt" has Y and i at positions 2 and
      // 3 and "tongbi.png" starts with t, so both follow the silver. The other two names follow
      // the ingots. An amount of zero hides the number and its picture together.
      EXPECT_EQ(part->visible(), (name[2] == 'Y' && name[3] == 'i') || name[0] == 't' ? c.silver > 0 : c.ingots > 0)
          << c.level << " " << name;
    }
    EXPECT_EQ(view->rankingLevel(), c.level + 1);
    // The level's pictures from the image table: the boss stretched over its panel.
    ASSERT_TRUE(runUntil([&] { return view->bossPanel()->getChildByName("boss_Image") != nullptr; }, 600)) << c.level;
    auto boss = view->bossPanel()->getChildByName("boss_Image");
    EXPECT_FLOAT_EQ(boss->width(), view->bossPanel()->wwidth);
    EXPECT_FLOAT_EQ(boss->height(), view->bossPanel()->hheight);
    ASSERT_TRUE(runUntil([&] { return engine::TestDriver::findIn(view->panel(), "pataBg_panel/bg_Image") != nullptr; }, 600));
    // A change of the player record redraws the amounts while the screen is open.
    auto& user = *AppModelList::getInstance().cdataModel().userObject;
    // Writing the field is followed by a direct call of reBound, the callback on the player record
    // through which the open screen redraws.
    user.money2 = 1234;
    ASSERT_TRUE(user.reBound);
    user.reBound();
    EXPECT_EQ(view->text("money_txt"), "1,234");
    // The record outlives this pass of the loop, and the next pass expects to read 250,000 again.
    user.money2 = 250000;
    view->delPanel();
    EXPECT_FALSE(user.reBound) << "the screen's redraw goes with it";
    view->removeFromParent(true);
  }
}

TEST_F(TowerScreens, NoClaimsLeftGreysTheClaimButtonAndATapSendsNothing) {
  setTower(3, 0, json::array());
  // With the tip on, a claim would stop at the prompt and send nothing anyway. Switching it off
  // makes the missing request depend on the empty claim count alone.
  GameConfig::getInstance().isPataShowTips = false;
  auto view = tower(3);
  EXPECT_TRUE(view->claimButton()->filter()) << "greyed";
  EXPECT_FALSE(view->claimButton()->touchable());
  EXPECT_EQ(view->text("receiveNum_txt"), "0");
  // The button takes no touches at zero claims, so the method is called directly to check that it
  // also refuses by itself.
  view->claimDailyReward();
  // A few frames give a wrongly sent request time to reach the server before the count is read.
  driver.runFrames(10);
  EXPECT_EQ(server.requestCount("getTotalReward"), 0u);
  // GameConfig is a singleton, so the flag is put back by hand for whatever runs next.
  GameConfig::getInstance().isPataShowTips = true;
}

TEST_F(TowerScreens, ClaimingTheDailyRewardAsksFirstThenFloatsTheAmountsShown) {
  setTower(4, 2, json::array());
  GameConfig::getInstance().isPataShowTips = true;
  auto view = tower(4);
  ASSERT_TRUE(driver.tap(view->claimButton()));
  ASSERT_EQ(prompts.entries.size(), 1u);
  EXPECT_EQ(prompts.entries[0].content, "您确定现在领取每日奖励？运镖通关<br><br>越多，每天奖励越丰富哦！");
  EXPECT_EQ(prompts.entries[0].uitype, 4) << "the tower's box with its tick";
  EXPECT_EQ(server.requestCount("getTotalReward"), 0u) << "nothing before the confirmation";
  ASSERT_TRUE(prompts.entries[0].record->okFun);
  // Calling okFun stands in for pressing the confirm button, since here the prompt is only
  // recorded and not drawn.
  prompts.entries[0].record->okFun();
  ASSERT_TRUE(runUntil([&] { return view->text("receiveNum_txt") == "1"; })) << "the counter drops as the server says";
  // The two texts do not have to appear together, so enough time passes for both to be on screen
  // before they are compared.
  seconds(0.7);
  EXPECT_EQ(shownFloatingTexts(), (std::vector<std::string>{"银币X2500", "元宝X5"}));

  // With the tip switched off the claim goes at once.
  GameConfig::getInstance().isPataShowTips = false;
  // This is the second of the two claims set at the start. The request count is a running total,
  // so 2 means one new request, and the prompt count must stay at 1.
  ASSERT_TRUE(driver.tap(view->claimButton()));
  ASSERT_TRUE(runUntil([&] { return server.requestCount("getTotalReward") == 2; }));
  EXPECT_EQ(prompts.entries.size(), 1u);
  ASSERT_TRUE(runUntil([&] { return view->text("receiveNum_txt") == "0"; }));
  EXPECT_TRUE(view->claimButton()->filter());
  GameConfig::getInstance().isPataShowTips = true;
}

TEST_F(TowerScreens, ATapOnTheBossStartsTheNextLevelsTowerFight) {
  setTower(4, 1, json::array());
  awaitReport("tutorial8", 2);
  auto view = tower(4);
  ASSERT_TRUE(driver.tap(view->bossPanel()));
  // The tap is judged by the fight description it leaves in FightProxy, with no battle scene
  // needed. Level 4 is cleared, so the data must name level 5.
  const auto& fight = FightProxy::getInstance().currentFightType;
  ASSERT_TRUE(fight);
  EXPECT_EQ(fight->name, "爬塔过关");
  EXPECT_EQ(fight->type, 10);
  EXPECT_EQ(fight->startType, 1);
  ASSERT_TRUE(fight->data);
  EXPECT_EQ(fight->data->value("level"), 5);
  EXPECT_TRUE(reported(8, 2));
}

TEST_F(TowerScreens, OnceEveryLevelIsClearedTheBossRestsAndTheLastLevelsRewardStays) {
  // The last level comes from the level table, but the amounts expected below, 6000 silver and 30
  // ingots, are written out for that level and must change with it.
  const int last = PataProxy::getInstance().pataLevellength();
  setTower(last, 1, json::array());
  auto view = tower(last);
  EXPECT_EQ(view->text("bossName_txt"), "你已经押镖到目的地");
  EXPECT_TRUE(view->bossPanel()->filter()) << "greyed";
  ASSERT_FALSE(labels.empty()) << "no label list beside the application directory";
  expectNothingUnderTexts(view, labels);
  const auto file = dorvane::testing::tempShot("dorvane-tower-all-cleared.png");
  ASSERT_TRUE(driver.screenshot(file.string()));
  // Only the presence of the variable is tested, not its value.
  if (!std::getenv("DORVANE_KEEP_SHOTS")) std::filesystem::remove(file);
  EXPECT_FALSE(view->bossPanel()->touchable());
  // The greyed panel takes no touches, so the call goes past it to check that the method itself
  // starts no fight beyond the last level.
  view->startBossFight();
  EXPECT_FALSE(FightProxy::getInstance().currentFightType);
  // The daily reward and the claims of the last level, and its number to the ranking.
  EXPECT_EQ(view->shownAmounts(), (std::pair<int, int>{6000, 30}));
  EXPECT_EQ(view->text("ptYinbiNum_txt"), "6,000");
  EXPECT_EQ(view->text("receiveNum_txt"), "1");
  // Elsewhere the ranking gets the cleared level plus one. Here there is no next level, so the
  // number stays at the last one.
  EXPECT_EQ(view->rankingLevel(), last);
  // The recorder has to exist before openRanking dispatches, or the popup request would not be
  // seen.
  Routed popups{GameSignals::popupViewSignal};
  view->openRanking();
  ASSERT_EQ(popups.seen.size(), 1u);
  EXPECT_EQ(popups.seen[0].value("data"), last);
}

TEST_F(TowerScreens, TheRewardsListOpensAtTheFirstUnclaimedLevelWithButtonsByState) {
  setTower(7, 1, json::array({1, 2, 3, 4}));
  auto list = show(std::make_shared<PataAwardListPopuoView>("pata_award_view", std::weak_ptr<BaseMediator>{}));
  ASSERT_TRUE(list->missingControls().empty()) << list->missingControls().front();
  // Rows are 190 high and counted from zero. With levels 1 to 4 claimed, the first unclaimed is
  // level 5 at index 4, so the list opens at 4 * 190 = 760.
  EXPECT_FLOAT_EQ(list->list()->listPanel->verticalScrollPosition(), 4 * 190.0f);
  auto top = std::dynamic_pointer_cast<PataAwardListItemClass>(list->list()->listPanel->rendererFor(4));
  ASSERT_TRUE(top);
  EXPECT_EQ(top->level(), 5) << "level 5 stands at the top";
  EXPECT_EQ(top->title(), "第 5 关");
  // Every level's row, by scrolling through the list.
  for (int top = 0; top < PataProxy::getInstance().pataLevellength(); ++top) {
    // One frame after each jump lets the list bring in the renderers for the new position before
    // they are read.
    list->list()->listPanel->setVerticalScrollPosition(190.0f * static_cast<float>(top));
    driver.runFrames(1);
    for (const auto& row : rows<PataAwardListItemClass>(*list)) {
      const int l = row->level();
      // Three states follow from level 7 reached and 1 to 4 claimed: up to 4 shows the mark, 5 to
      // 7 show the button, and from 8 on neither is visible.
      EXPECT_EQ(row->claimedMark()->visible(), l <= 4) << l;
      EXPECT_EQ(row->claimButton()->visible(), l >= 5 && l <= 7) << l;
      if (l <= 4) {
        EXPECT_TRUE(row->claimedMark()->filter()) << l;
      }
    }
  }
  // Level 5's three entries fill the row edge to edge.
  list->list()->listPanel->setVerticalScrollPosition(4 * 190.0f);
  driver.runFrames(1);
  // The row is fetched again after all the scrolling, and its level is checked before anything is
  // read from it or tapped.
  auto five = std::dynamic_pointer_cast<PataAwardListItemClass>(list->list()->listPanel->rendererFor(4));
  ASSERT_TRUE(five);
  ASSERT_EQ(five->level(), 5);
  ASSERT_EQ(five->awards().size(), 3u);
  const auto& a = five->awards();
  EXPECT_FLOAT_EQ(a[0]->x(), 0);
  auto box = five->itemPanel->sonDisplayAs<TScrollContainer>("item_ScrollContainer");
  // The right edge of the third entry must meet the container's width. The tolerance leaves room
  // for rounding in the computed positions.
  EXPECT_NEAR(a[2]->x() + a[2]->width(), box->wwidth, 0.01);

  ASSERT_TRUE(driver.tap(five->claimButton()));
  ASSERT_TRUE(runUntil([&] { return five->claimedMark()->visible(); }));
  EXPECT_FALSE(five->claimButton()->visible());
  // The request carries the level number 5, not the row index 4.
  EXPECT_EQ(server.requestsFor("getSingleReward").front().body.value("level", 0), 5);
  // The gains float up one after another. Readings at about 0.1, 0.4 and 0.7 seconds find one, two
  // and then three texts, so a change in their spacing or lifetime upsets these waits.
  seconds(0.1);
  EXPECT_EQ(shownFloatingTexts(), (std::vector<std::string>{"银币X5000"}));
  seconds(0.3);
  EXPECT_EQ(shownFloatingTexts().size(), 2u);
  seconds(0.3);
  const auto texts = shownFloatingTexts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1], "塔中剑客X1");
  EXPECT_EQ(texts[2], "镖塔护甲X1");
}

TEST_F(TowerScreens, AllClaimedOpensTheRewardsListAtTheTop) {
  json all = json::array();
  for (int l = 1; l <= 10; ++l) all.push_back(l);
  setTower(10, 1, all);
  auto list = show(std::make_shared<PataAwardListPopuoView>("pata_award_view", std::weak_ptr<BaseMediator>{}));
  // With levels 1 to 10 reached and all of them claimed, there is no unclaimed level to scroll to,
  // so the position stays at zero.
  EXPECT_FLOAT_EQ(list->list()->listPanel->verticalScrollPosition(), 0);
}

TEST_F(TowerScreens, TheRankingMarksThePlacesAndTheOwnPlace) {
  // The veteran at level 9 comes third: after the fixture's 10 and its 9, which was there first.
  setTower(9, 1, json::array());
  auto ranking = show(std::make_shared<PataRankListPopuoView>("pata_rand_view", std::weak_ptr<BaseMediator>{},
                                                              Payload().with("data", 10)));
  // The optional gets its value once the ranking has arrived. The frames that follow let the list
  // create its rows.
  ASSERT_TRUE(runUntil([&] { return PataProxy::getInstance().pataRankArr.has_value(); }));
  driver.runFrames(5);
  ASSERT_TRUE(ranking->missingControls().empty()) << ranking->missingControls().front();
  EXPECT_EQ(server.requestsFor("getTotalRank").front().body.value("num", 0), 20);
  auto shown = rows<PataRankListItemView>(*ranking);
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[0]->background(), "hong_Image");
  EXPECT_EQ(shown[1]->background(), "zi_Image");
  EXPECT_EQ(shown[2]->background(), "lan_Image");
  EXPECT_EQ(shown[2]->rankText()->text(), "3");
  EXPECT_EQ(shown[0]->itemPanel->sonDisplayAs<TText>("level_txt")->text(), "Lv.40");
  EXPECT_EQ(shown[0]->itemPanel->sonDisplayAs<TText>("name_txt")->text(), "镖王");
  EXPECT_EQ(shown[0]->itemPanel->sonDisplayAs<TText>("battle_txt")->text(), "10");
  EXPECT_EQ(shown[3]->background(), "box_Image");
  // The proxy keeps the player's own place, and the view shows it with its caption in place of the
  // "not ranked" control.
  EXPECT_EQ(PataProxy::getInstance().userRank, 3);
  EXPECT_EQ(ranking->myRank()->text(), "3");
  EXPECT_TRUE(ranking->myRank()->visible());
  EXPECT_TRUE(ranking->rankWord()->visible());
  EXPECT_FALSE(ranking->notRanked()->visible());
  EXPECT_EQ(ranking->guan()->text(), "10");
  ranking->close();
  // Closing must take the view's listener off the signal, so that the closed ranking does not
  // react when the next one is opened below.
  EXPECT_EQ(GameSignals::pataSignal.numListeners(), 0u);

  // Outside the page: not ranked, the level given at opening still shown.
  json fx = server.fixture("tower");
  // Twenty-five players at tower level 20 all stand above the veteran's 9. The page asks for 20
  // places, so the veteran falls outside it.
  json many = json::array();
  for (int i = 0; i < 25; ++i)
    many.push_back({{"uId", 91000 + i}, {"uName", std::string("镖客").append(std::to_string(i))}, {"icon", 0}, {"level", 30}, {"tollgateLevel", 20}});
  fx["rank"] = many;
  // The new ranking must be in place before the second view is created, because opening that view
  // sends the request.
  server.setFixture("tower", fx);
  auto outside = show(std::make_shared<PataRankListPopuoView>("pata_rand_view", std::weak_ptr<BaseMediator>{},
                                                              Payload().with("data", 9)));
  // pataRankArr still holds the first ranking, so it cannot show that the second has come. The
  // second request and the cleared busy flag are awaited instead.
  ASSERT_TRUE(runUntil([&] { return server.requestCount("getTotalRank") == 2 && !GameConfig::getInstance().isRequestServer; }));
  driver.runFrames(5);
  // Zero stands for no place on the page, and it must replace the 3 left by the first ranking.
  EXPECT_EQ(PataProxy::getInstance().userRank, 0);
  EXPECT_TRUE(outside->notRanked()->visible());
  EXPECT_FALSE(outside->myRank()->visible());
  EXPECT_FALSE(outside->rankWord()->visible());
  EXPECT_EQ(outside->guan()->text(), "9");
}

TEST_F(TowerScreens, TheTowerSceneBuildsTheScreenAtTheLevelReached) {
  setTower(6, 1, json::array());
  // No level is handed to the scene, so the 6 checked below has to come from the player's own
  // progress.
  auto scene = std::make_shared<PataSceneManager>("scene", std::weak_ptr<BaseMediator>{});
  root->addChild(scene);
  driver.runFrames(10);
  auto view = std::dynamic_pointer_cast<PataMainView>(scene->view());
  ASSERT_TRUE(view) << "the real screen, not a stand-in";
  EXPECT_EQ(view->level(), 6);
  EXPECT_EQ(view->text("ptPassName_txt"), "7");
  scene->delPanel();
}

}  // namespace
}  // namespace dorvane
