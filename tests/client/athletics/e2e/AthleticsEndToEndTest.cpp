// The athletics scene as veteran01 reaches it, against the local test server in-process: the hub
// by its screen name, its entries and their pictures' words, the free duel list, a duel played
// turn by turn to its result and back on the duel list, and the return control along the rank
// lists to the main hall. Screenshots of each screen are written to the temporary folder
// (DORVANE_KEEP_SHOTS keeps them). A process of its own: the bottom bar lives for the process.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/model/FightProxy.h"
#include "application/view/PopupViewManager.h"
#include "application/view/fight/FightSceneView.h"
#include "application/view/fight/PVE/FightReadyMediator.h"
#include "application/view/fight/PVE/components/FightResultView.h"
#include "application/view/ui/common/CommonButtonView.h"
#include "application/view/ui/components/athletics/AFreedoLearnListPopuoView.h"
#include "application/view/ui/components/athletics/APVPRivalListItemView.h"
#include "application/view/ui/components/athletics/ARankFightListPopuoView.h"
#include "application/view/ui/components/athletics/ARankPKRankListPopuoView.h"
#include "application/view/ui/components/athletics/AthleticsNavigateItemView.h"
#include "application/view/ui/components/athletics/AthleticsNavigateView.h"
#include "application/view/ui/components/athletics/AthleticsSceneManager.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/ui/List.h"
#include "system/utils/tcontrol/TText.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "tests/client/athletics/AthleticsEndToEndSupport.h"
#include "tools/testserver/FightInterfaces.h"

namespace dorvane {
namespace {

class AthleticsEndToEnd : public testing::AthleticsEndToEndTest {
 protected:
  AthleticsEndToEnd() : AthleticsEndToEndTest("dorvane-athletics-") {}

  void SetUp() override {
    AthleticsEndToEndTest::SetUp();
    serveTheDuel();
  }

  // The duel is played from the free duel's script "fight-duel" through the fight-script engine,
  // as the arena's own answers play it, so the run does not hang on how they are wired.
  void serveTheDuel() {
    using testserver::FightInterfaces;
    testserver::InterfaceTable own;
    FightInterfaces::addScripted(own, {"initFreePvp", {"uId", "tId", "rivalId"}, "tId", "fight-duel",
                                       FightInterfaces::Part::Start, false});
    FightInterfaces::addScripted(own, {"fightFreePvp", {"uId", "tId", "biaoshiId:list", "rivalId"}, "tId",
                                       "fight-duel", FightInterfaces::Part::Turn, false});
    FightInterfaces::addScripted(own, {"fightFreeAutoPvp", {"uId", "tId", "rivalId"}, "tId", "fight-duel",
                                       FightInterfaces::Part::Auto, false});
    FightInterfaces::addScripted(own, {"fightFreeEndPvp", {"uId", "tId", "rivalId"}, "tId", "fight-duel",
                                       FightInterfaces::Part::End, false});
    for (const char* name : {"initFreePvp", "fightFreePvp", "fightFreeAutoPvp", "fightFreeEndPvp"})
      world.server.addInterface(*own.find(name));
  }

  bool tapReturn() {
    auto s = scene();
    return s && s->returnButton() && world.driver.tap(s->returnButton());
  }
};

TEST_F(AthleticsEndToEnd, TheVeteranPlaysAFreeDuelTurnByTurnAndIsBackOnTheDuelList) {
  ASSERT_TRUE(testing::enterHallAs(world, entry, "veteran01", "secret03")) << "the hall did not open";
  ASSERT_FALSE(labels.empty()) << "no label list beside the application directory";
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_athletics_view"));
  std::shared_ptr<AthleticsNavigateView> hub;
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return scene() && (hub = std::dynamic_pointer_cast<AthleticsNavigateView>(scene()->view())); }, 900, 15));
  ASSERT_TRUE(hub->missingControls().empty()) << hub->missingControls().front();
  world.driver.runFrames(2);

  // The five entries: icon and caption by id, with the words their pictures carry; the raid and
  // own-cart entries under the coming-soon mark.
  const char* captions[] = {"自由切磋", "排名赛", "爬塔过关", "劫镖", "我的镖车"};
  for (int i = 0; i < 5; ++i) {
    auto row = rowOf<AthleticsNavigateItemView>(hub->list(), i);
    ASSERT_TRUE(row) << i;
    const std::string id = std::to_string(i + 1);
    ASSERT_TRUE(row->icon() && row->caption()) << i;
    EXPECT_EQ(row->icon()->name(), "contestBtnIcon" + id + "_Image");
    EXPECT_EQ(row->caption()->name(), "contestBtnWord" + id + "_Image");
    EXPECT_EQ(labels.wordsOf(row->caption()->name(), "res/other/TVIconUi.png"), captions[i]);
    ASSERT_EQ(row->comingSoon() != nullptr, i >= 3) << i;
    if (row->comingSoon()) {
      EXPECT_EQ(row->comingSoon()->name(), "jinqingqidai_Image");
      EXPECT_EQ(labels.wordsOf("jinqingqidai_Image", "res/ui/commonUi.png"), "敬请期待");
    }
  }
  ASSERT_TRUE(scene()->returnButton());
  EXPECT_TRUE(scene()->returnButton()->visible());
  shot("hub");

  // Level 15: the free duel entry opens the duel list.
  ASSERT_TRUE(world.driver.tap(rowOf<AthleticsNavigateItemView>(hub->list(), 0)));
  auto duels = waitForView<AFreedoLearnListPopuoView>(3);
  ASSERT_TRUE(duels);
  EXPECT_TRUE(duels->missingControls().empty()) << duels->missingControls().front();
  world.driver.runFrames(2);
  auto rival = rowOf<APVPRivalListItemView>(duels->list(), 1);
  ASSERT_TRUE(rival);
  EXPECT_EQ(rival->text("name_txt")->text(), "青衫客");
  EXPECT_EQ(rival->text("level_txt")->text(), "18");
  EXPECT_EQ(rival->text("winRate_txt")->text(), "51");
  EXPECT_EQ(rival->text("battle_txt")->text(), "64");
  EXPECT_EQ(rival->text("rank_txt")->text(), "3");
  testing::expectNothingUnderTexts(duels, labels, "", true);
  shot("free-duel-list");
  const std::size_t listAsked = world.server.requestCount("selectRankPvp");

  // Chosen, the rival is fought at once, turn by turn.
  ASSERT_TRUE(world.driver.tap(rival));
  ASSERT_TRUE(duels->currentRival());
  ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(duels, "fighting_btn")));
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return world.server.requestCount("initFreePvp") == 1 && !GameConfig::getInstance().isRequestServer; }, 1200,
      20))
      << "the duel did not start";
  EXPECT_EQ(world.server.requestsFor("initFreePvp")[0].body.value("rivalId", 0), 90002);
  const auto& fight = FightProxy::getInstance().currentFightType;
  ASSERT_TRUE(fight);
  EXPECT_EQ(fight->type, 2);
  EXPECT_EQ(fight->startType, 1);

  // Turn by turn, as the player plays it: two turns with a card played and started, then an
  // ended turn; each turn's round is played, and the ended turn brings the end round, which opens
  // the result.
  std::shared_ptr<FightSceneView> battle;
  ASSERT_TRUE(world.driver.runUntil([&] { return (battle = findBattle()) && !battle->rounds.empty(); }, 600, 10));
  auto waitingForItsTurn = [&] {
    auto ready = std::dynamic_pointer_cast<FightReadyMediator>(battle->readyMediator);
    return ready && ready->command() && battle->roundIndex == static_cast<int>(battle->rounds.size()) &&
           !GameConfig::getInstance().isRequestServer;
  };
  for (int turn = 0; turn < 3; ++turn) {
    ASSERT_TRUE(world.driver.runUntil(waitingForItsTurn, 1800, 30)) << "turn " << turn << ": no ready phase";
    world.driver.runFrames(10);
    const std::size_t before = battle->rounds.size();
    if (turn < 2) {
      auto box = battle->getCardBoxItem(9 + turn);
      ASSERT_TRUE(box && box->handCardView) << "turn " << turn << ": card " << 9 + turn << " is not in the hand";
      ASSERT_TRUE(world.driver.tap(box->handCardView));
      world.driver.runFrames(8);
      ASSERT_TRUE(box->isPlayed) << "turn " << turn;
      ASSERT_TRUE(world.driver.tap(battle->startFight_btn));
    } else {
      ASSERT_TRUE(world.driver.tap(battle->atthebell_btn));
    }
    ASSERT_TRUE(world.driver.runUntil([&] { return battle->rounds.size() == before + 1; }, 600, 10))
        << "turn " << turn << ": its round did not reach the battle (turns sent: " << world.server.requestCount("fightFreePvp") << ", ended: " << world.server.requestCount("fightFreeEndPvp") << ")";
  }
  EXPECT_EQ(engine::readInt(battle->rounds.back(), "a1"), 2) << "the ended turn brings the end round";
  EXPECT_EQ(engine::readInt(battle->rounds.back(), "f0"), 1) << "the script's duel ends in a win";
  ASSERT_TRUE(world.driver.runUntil([&] { return resultView() != nullptr; }, 900, 15));
  ASSERT_TRUE(resultView()) << "the duel never reached its result";
  const auto turns = world.server.requestsFor("fightFreePvp");
  ASSERT_EQ(turns.size(), 2u);
  EXPECT_EQ(turns[0].body.value("biaoshiId", ""), "[9]");
  for (const auto& t : turns) EXPECT_EQ(t.body.value("rivalId", 0), 90002);
  ASSERT_GE(world.server.requestCount("fightFreeEndPvp"), 1u);
  EXPECT_EQ(world.server.requestsFor("fightFreeEndPvp")[0].body.value("rivalId", 0), 90002);

  // After the result the player is back on the duel list, which asks for its rivals again.
  auto result = resultView();
  ASSERT_TRUE(world.driver.runUntil([&] { return result->panel() && result->panel()->sonDisplay("resultOK_btn"); },
                                    600, 10));
  world.driver.runFrames(30);
  ASSERT_TRUE(world.driver.tap(result->panel()->sonDisplay("resultOK_btn")));
  auto back = waitForView<AFreedoLearnListPopuoView>(3);
  ASSERT_TRUE(back) << "not back on the duel list";
  EXPECT_NE(back, duels);
  EXPECT_EQ(world.server.requestCount("selectRankPvp"), listAsked + 1);
  world.driver.runFrames(30);
  shot("free-duel-list-after");
}

TEST_F(AthleticsEndToEnd, TheReturnControlLeadsFromTheRankingToTheRankListToTheHubToTheHall) {
  ASSERT_TRUE(testing::enterHallAs(world, entry, "veteran01", "secret03")) << "the hall did not open";
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_athletics_view"));
  std::shared_ptr<AthleticsNavigateView> hub;
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return scene() && (hub = std::dynamic_pointer_cast<AthleticsNavigateView>(scene()->view())); }, 900, 15));
  world.driver.runFrames(2);
  ASSERT_TRUE(world.driver.tap(rowOf<AthleticsNavigateItemView>(hub->list(), 1)));
  auto rank = waitForView<ARankFightListPopuoView>(3);
  ASSERT_TRUE(rank);
  EXPECT_TRUE(rank->missingControls().empty()) << rank->missingControls().front();
  world.driver.runFrames(2);
  auto text = [&](const engine::DisplayObjectPtr& root, const std::string& path) {
    auto t = std::dynamic_pointer_cast<TText>(engine::TestDriver::findIn(root, path));
    return t ? t->text() : "<no " + path + ">";
  };
  EXPECT_EQ(text(rank, "myRankAndTimes_panel/rankNum_txt"), "12");
  EXPECT_EQ(text(rank, "myRankAndTimes_panel/times_txt"), "5");
  EXPECT_EQ(text(rank, "rPKCoolingtime_panel/time_txt"), "00:00");
  testing::expectNothingUnderTexts(rank, labels, "", true);
  shot("rank-list");

  ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(rank, "fightRank_btn")));
  auto ranking = waitForView<ARankPKRankListPopuoView>(20);
  ASSERT_TRUE(ranking);
  EXPECT_TRUE(ranking->missingControls().empty()) << ranking->missingControls().front();
  world.driver.runFrames(2);
  testing::expectNothingUnderTexts(ranking, labels, "", true);
  shot("ranking");

  ASSERT_TRUE(tapReturn());
  ASSERT_TRUE(waitForView<ARankFightListPopuoView>(3)) << "the ranking goes back to the rank list";
  ASSERT_TRUE(tapReturn());
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return scene() && std::dynamic_pointer_cast<AthleticsNavigateView>(scene()->view()); }, 300, 10))
      << "the rank list goes back to the hub";
  int halls = 0;
  auto c = GameSignals::scenesViewSignal.add([&](const Payload& p) { halls += p.name() == "scenes_main_view"; });
  ASSERT_TRUE(tapReturn());
  EXPECT_EQ(halls, 1) << "the hub goes back to the hall";
}

}  // namespace
}  // namespace dorvane
