// The player level-up show: the summary's texts from the level table, the animation that blocks
// taps for its first 1.9 s and goes by itself, and the end that runs the caller's continuation
// or lets a queued tutorial take over.

#include <gtest/gtest.h>

#include <any>
#include <string>

#include "application/view/ui/common/upgrade/UserUpgradeAction.h"
#include "application/view/ui/common/upgrade/UserUpgradeInfoView.h"
#include "engine/particles/ParticleSystem.h"
#include "system/utils/tcontrol/TText.h"
#include "tests/client/tcontrol/KitFixture.h"
#include "tests/client/widgets/WidgetTestSupport.h"

namespace dorvane {
namespace {

// Every test starts at level 4 with no tutorial running, raises the player with reach, opens the
// show through the proxy and then moves time by hand. The helpers look the two views up on the
// action layer at each call, so a null result means that the view has closed. The proxies are
// singletons and keep their state from one test to the next, while the world is built anew for
// each.
class LevelUp : public ::testing::Test {
 protected:
  void SetUp() override {
    world.player().setLevel(4);
    TutorialProxy::getInstance().isRun = false;
  }
  // The player record reaches the level as a reply would set it.
  void reach(int level) {
    // The two offsets keep the three numbers apart: at level 6 the cost is 46 and the stamina 56,
    // so a summary that mixed up its fields would fail.
    world.player().totalCost = 40 + level;
    world.player().vit = 50 + level;
    // This call is what marks a level-up as pending; without a change of level showUserUpgradeFun
    // opens nothing.
    world.player().setLevel(level);
    // The record queues the tutorials of the levels crossed; each test queues its own.
    TutorialProxy::getInstance().delayNewTIDArr.clear();
  }
  // Dereferences the app, so neither this nor the helpers built on it may be used once a test has
  // dropped the layer stack.
  engine::Sprite& actionLayer() { return *world.app()->actionView; }
  std::shared_ptr<UserUpgradeInfoView> summary() {
    for (const auto& c : actionLayer().children())
      if (auto v = std::dynamic_pointer_cast<UserUpgradeInfoView>(c)) return v;
    return nullptr;
  }
  std::shared_ptr<UserUpgradeAction> animation() {
    for (const auto& c : actionLayer().children())
      if (auto v = std::dynamic_pointer_cast<UserUpgradeAction>(c)) return v;
    return nullptr;
  }
  // Returns a marker such as "<no cost_txt>" instead of dereferencing null, so a missing control
  // shows up in the failure text and does not crash the test.
  std::string text(const std::string& name) {
    auto s = summary();
    if (!s || !s->panel()) return "<no summary>";
    auto t = s->panel()->sonDisplayAs<TText>(name);
    return t ? t->text() : "<no " + name + ">";
  }
  void tapCentre() { world.driver.tapAt(384, 512); }

  // Declared before proxy, so the world stands before the first access to the proxy in this
  // fixture.
  testing::WidgetWorld world;
  UserUpgradeProxy& proxy = UserUpgradeProxy::getInstance();
};

// The text is built from the level number alone, with no view open. Notices come before gifts, and
// a level with neither, such as 7, gives an empty string rather than a lone break.
TEST(LevelUpDetail, EachLevelListsItsNoticesAndGiftsEachFollowedByABreak) {
  testing::WidgetWorld world;
  struct Case {
    int level;
    std::string detail;
  };
  const Case cases[] = {
      {6, "好友功能已开启<br>"},
      {15, "竞技系统已经开启<br>卡牌栏第五栏已解锁<br>"},
      {7, ""},
      {5, "镖师强化功能已经开启<br>获得 波斯圣女卡牌 1张<br>获得 银币道具 30000个<br>"},
      // Equipment gifts use the word for cards too.
      {8, "装备强化功能已经开启<br>获得 皮甲卡牌 1张<br>获得 银币道具 30000个<br>"},
  };
  for (const auto& c : cases) EXPECT_EQ(UserUpgradeInfoView::getDetail(c.level), c.detail) << c.level;
}

TEST(LevelUpDetail, GiftsThatFindNothingOrAreMalformedGiveNoLine) {
  testing::WidgetWorld world;
  // Gifts are split at ";" and their fields at ",". In level 3 the first entry names an unknown
  // id, the third has kind 9 although its id 990001 is valid with kind 0, the fourth has only two
  // fields and the fifth is empty. Just the second and the last leave a line.
  GameConfig::getInstance().setLevelConfig(testing::xmlOf(R"(<configs>
    <levelConfig levelId="3" message="" param="1,199999,1;2,221312,2;9,990001,5;1,102519;;0,990001,7"/>
    <levelConfig levelId="4" message="甲##乙" param=""/>
  </configs>)"));
  EXPECT_EQ(UserUpgradeInfoView::getDetail(3), "获得 皮甲卡牌 2张<br>获得 银币道具 7个<br>");
  // "##" separates several notices within one message, and each part gets its own break.
  EXPECT_EQ(UserUpgradeInfoView::getDetail(4), "甲<br>乙<br>");
}

TEST_F(LevelUp, TheSummaryShowsTheNewLevelCostCapAndStaminaMaximumAndFadesIn) {
  reach(6);
  ASSERT_TRUE(proxy.isHadUserUpgrade);
  proxy.showUserUpgradeFun();
  ASSERT_TRUE(summary());
  ASSERT_TRUE(animation());
  EXPECT_TRUE(proxy.isUserUpgradeRun);
  // Children are drawn in index order, so the lower index lies underneath.
  EXPECT_LT(actionLayer().getChildIndex(summary().get()), actionLayer().getChildIndex(animation().get()))
      << "the animation lies over the summary";
  EXPECT_FLOAT_EQ(summary()->alpha(), 0.f);
  EXPECT_EQ(text("level_txt"), "lv.6");
  EXPECT_EQ(text("cost_txt"), "46");
  EXPECT_EQ(text("xingdongli_txt"), "56");
  EXPECT_EQ(text("other_txt"), "好友功能已开启<br>");
  // The first step ends at 0.35 s, just before the fade begins; the second ends at 0.8 s, when it
  // must be complete.
  world.advance(0.35);
  EXPECT_FLOAT_EQ(summary()->alpha(), 0.f) << "the fade waits 0.4 s";
  world.advance(0.45);
  EXPECT_FLOAT_EQ(summary()->alpha(), 1.f);
}

// The taps fall at 0.5 s and 1.5 s, both inside the 1.9 s block, and then at 2.0 s, just after it.
// Level 7 has no notices or gifts, so this also shows that an empty detail text does not prevent
// the show.
TEST_F(LevelUp, ATapDuringTheAnimationDoesNothingAndATapAfterItRunsTheContinuationOnce) {
  reach(7);
  int continued = 0;
  proxy.showUserUpgradeFun([&] { ++continued; });
  world.advance(0.5);
  tapCentre();
  world.advance(1.0);
  tapCentre();
  EXPECT_TRUE(summary()) << "still covered by the animation at 1.5 s";
  EXPECT_EQ(continued, 0);
  world.advance(0.5);
  EXPECT_FALSE(animation()) << "the animation has gone by itself";
  tapCentre();
  EXPECT_FALSE(summary());
  EXPECT_EQ(continued, 1);
  EXPECT_FALSE(proxy.isHadUserUpgrade);
  EXPECT_FALSE(proxy.isUserUpgradeRun);
  EXPECT_EQ(proxy.upgradeLevel, 0);
  // A further tap after closing must not find a leftover listener that would run the continuation
  // again.
  tapCentre();
  world.advance(0.1);
  EXPECT_EQ(continued, 1);
}

TEST_F(LevelUp, ATapOnThePanelReachesTheShadeAndCloses) {
  reach(6);
  int continued = 0;
  proxy.showUserUpgradeFun([&] { ++continued; });
  world.advance(2.0);
  ASSERT_TRUE(summary() && summary()->panel());
  // The tap is aimed at the panel, not at the free area round it, so it counts only if the panel
  // lets it through.
  ASSERT_TRUE(world.driver.tap(summary()->panel()));
  EXPECT_EQ(continued, 1);
}

TEST_F(LevelUp, TheContinuationGetsTheCallersData) {
  reach(6);
  std::string got;
  // any_cast throws unless the type matches exactly, so the data is passed as a std::string and
  // not as a bare literal.
  proxy.showUserUpgradeFun([&](const std::any& d) { got = std::any_cast<std::string>(d); }, std::string("result"));
  world.advance(2.0);
  tapCentre();
  EXPECT_EQ(got, "result");
}

TEST_F(LevelUp, NoShowWithoutAPendingLevelUpOrWhileOneRuns) {
  int continued = 0;
  // With nothing pending the call is ignored altogether: the continuation is not run either, which
  // the final count of 1 relies on.
  proxy.showUserUpgradeFun([&] { ++continued; });
  EXPECT_FALSE(summary());
  EXPECT_FALSE(proxy.isUserUpgradeRun);

  reach(6);
  proxy.showUserUpgradeFun([&] { ++continued; });
  // Adding 100 instead of 1 makes a wrongly accepted second call visible in the total.
  proxy.showUserUpgradeFun([&] { continued += 100; });
  int summaries = 0;
  // Counts every summary on the layer, because the summary helper stops at the first and would
  // miss a duplicate.
  for (const auto& c : actionLayer().children()) summaries += std::dynamic_pointer_cast<UserUpgradeInfoView>(c) != nullptr;
  EXPECT_EQ(summaries, 1);
  // A level change while the show is on screen is dropped by the end step.
  reach(8);
  world.advance(2.0);
  tapCentre();
  EXPECT_EQ(continued, 1);
  EXPECT_FALSE(proxy.isHadUserUpgrade);
  EXPECT_EQ(proxy.upgradeLevel, 0);
}

TEST_F(LevelUp, TheAnimationShowsTheLevelBadgeAndThreeBurstsOfWhichTheFirstGoesByItself) {
  reach(12);
  proxy.showUserUpgradeFun();
  // Holding the pointer keeps the animation alive after it has left the layer, so its end state
  // can still be read below.
  auto action = animation();
  ASSERT_TRUE(action && action->badge());
  EXPECT_EQ(action->level(), 12);
  EXPECT_TRUE(action->badge()->getChildByName("lvup_level")) << "the level in bitmap digits";
  EXPECT_NEAR(action->badge()->alpha(), 0.3f, 1e-3);
  EXPECT_TRUE(action->particles().empty()) << "the bursts start after 20 ms";
  world.advance(0.1);
  ASSERT_EQ(action->particles().size(), 3u);
  EXPECT_EQ(action->particles()[0]->name(), "shengjitx03");
  world.advance(0.45);
  EXPECT_FLOAT_EQ(action->badge()->alpha(), 1.f);
  // The clock now stands at 0.1 + 0.45 + 1.2 = 1.75 s, still inside the animation; the last step
  // takes it to 2.05 s, past the end.
  world.advance(1.2);
  EXPECT_EQ(action->particles().size(), 2u) << "the first burst removed itself once its particles were gone";
  world.advance(0.3);
  EXPECT_TRUE(action->ended());
  EXPECT_FALSE(action->parent());
}

TEST_F(LevelUp, WithATutorialRunningTheContinuationRunsAtOnceAndTheQueueStays) {
  auto& tutorial = TutorialProxy::getInstance();
  tutorial.isRun = true;
  reach(6);
  // The queue is filled after reach, which empties it.
  tutorial.addDelayNewTID(6);
  int continued = 0;
  proxy.showUserUpgradeFun([&] { ++continued; });
  world.advance(2.0);
  tapCentre();
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(tutorial.delayNewTIDArr, std::vector<int>{6});
  // Shared state: a flag left on would make later users of the proxy believe that a tutorial is
  // running.
  tutorial.isRun = false;
}

TEST_F(LevelUp, AQueueThatStartsNothingLetsTheContinuationRun) {
  auto& tutorial = TutorialProxy::getInstance();
  reach(6);
  tutorial.addDelayNewTID(11);
  int continued = 0;
  proxy.showUserUpgradeFun([&] { ++continued; });
  world.advance(2.0);
  tapCentre();
  EXPECT_EQ(continued, 1);
  EXPECT_TRUE(tutorial.delayNewTIDArr.empty()) << "tutorial 11 is dropped without a try";
}

TEST_F(LevelUp, AQueuedTutorialThatStartsTakesThePlaceOfTheContinuation) {
  auto& tutorial = TutorialProxy::getInstance();
  GameConfig::getInstance().setTutorialConfig(testing::xmlOf(
      R"(<tutorials><tutorial id="6" name="强化" autoStart="0" isReward="0" reward="" isSendEnd="0" frontSendEnd="0" nextId="0"/></tutorials>)"));
  // A tutorial already listed as past could be held back, so the list is emptied before number 6
  // is queued.
  tutorial.pastTutorialArr.clear();
  reach(5);
  tutorial.addDelayNewTID(6);
  int continued = 0;
  proxy.showUserUpgradeFun([&] { ++continued; });
  world.advance(2.0);
  tapCentre();
  // The continuation is not merely delayed: the started tutorial takes over the flow, and the
  // closing tap leaves the count at 0.
  EXPECT_EQ(continued, 0);
  EXPECT_EQ(tutorial.newbieTID, 6);
  // Takes the one-entry tutorial table out of GameConfig, which outlives this test.
  GameConfig::getInstance().setTutorialConfig(nullptr);
}

TEST_F(LevelUp, WithoutALayerStackTheShowEndsAtOnceSoTheFlowGoesOn) {
  world.stack.reset();
  reach(6);
  int continued = 0;
  proxy.showUserUpgradeFun([&] { ++continued; });
  // No time has been advanced and nothing tapped, so the continuation must have run inside the
  // call itself.
  EXPECT_EQ(continued, 1);
  EXPECT_FALSE(proxy.isUserUpgradeRun);
}


TEST_F(LevelUp, ShowsAndAwardsRunManyTimesLeaveTexturesAndListenersWhereTheyStarted) {
  // One full round: level-up show, closing tap, then a card award opened and tapped away. The
  // waits let each animation finish, so nothing is still open when the counts are taken.
  auto once = [&](int level) {
    reach(level);
    proxy.showUserUpgradeFun();
    world.advance(2.0);
    tapCentre();
    auto award = std::make_shared<AwardObject>();
    award->type = 2;
    award->cardId = 102519;
    GameSignals::AwardSignal.dispatch(award);
    world.advance(0.4);
    tapCentre();
    world.advance(0.4);
  };
  // A first round before measuring lets whatever is loaded once and kept enter the baseline, so
  // only growth per round counts as a leak.
  once(5);
  world.advance(0.1);
  const long textures = world.driver.stats().liveTextures;
  const auto awards = GameSignals::AwardSignal.numListeners();
  const auto popups = GameSignals::popupViewSignal.numListeners();
  const int actions = actionLayer().numChildren();
  // Levels 6 to 9, each higher than the last, so that every round has a pending level-up.
  for (int i = 0; i < 4; ++i) once(6 + i);
  world.advance(0.1);
  EXPECT_EQ(world.driver.stats().liveTextures, textures);
  EXPECT_EQ(GameSignals::AwardSignal.numListeners(), awards);
  EXPECT_EQ(GameSignals::popupViewSignal.numListeners(), popups);
  EXPECT_EQ(actionLayer().numChildren(), actions);
  // Equal counts alone would also pass with a view stuck since the first round, hence the check
  // against zero.
  EXPECT_EQ(actions, 0);
}

}  // namespace
}  // namespace dorvane
