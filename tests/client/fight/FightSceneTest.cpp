// The battle scene: the phase machine playing a fight round by round to its result, the buttons of
// each phase, skipping and fleeing, the open hand slots, and the disposal that stops a running
// phase.

#include <gtest/gtest.h>

#include "application/controller/result/TutorialFightShowController.h"
#include "application/model/fight/FightHooks.h"
#include "application/view/PopupViewManager.h"
#include "application/view/fight/FightSceneManager.h"
#include "application/view/fight/FightSceneView.h"
#include "application/view/fight/PVE/FightRoundMediator.h"
#include "application/view/fight/PVE/components/FightResultView.h"
#include "application/vo/object/PromptObject.h"
#include "tests/client/fight/FightTestSupport.h"
#include "tests/client/widgets/WidgetTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

std::shared_ptr<FightSceneView> findView(const engine::DisplayObjectPtr& node) {
  if (auto view = std::dynamic_pointer_cast<FightSceneView>(node)) return view;
  if (auto c = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(node))
    for (int i = 0; i < c->numChildren(); ++i)
      if (auto found = findView(c->getChildAt(i))) return found;
  return nullptr;
}

json demoReply() {
  json reply = json::object();
  TutorialFightShowController::completeReply(reply);
  return reply;
}

class BattleScene : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::resetFight();
    testing::loadFightLayout();
    testing::loadFightTables();
    connectFightHooks();
    FightTypeObject demo;
    demo.type = 9;
    demo.startType = 2;
    FightProxy::getInstance().currentFightType = demo;
  }
  void TearDown() override { testing::resetFight(); }
  std::shared_ptr<FightResultView> result() const {
    return std::dynamic_pointer_cast<FightResultView>(world.app()->popView->baseSprite);
  }
  std::shared_ptr<FightSceneView> open(const json& reply) {
    GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_fight_view").with("data", reply));
    world.driver.runFrames(2);
    return findView(world.app()->sceneView);
  }

  testing::WidgetWorld world;
};

TEST_F(BattleScene, TheDemoPlaysRoundByRoundToItsResult) {
  auto view = open(demoReply());
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->missingControls().empty()) << view->missingControls().front();
  EXPECT_EQ(view->variant(), 2);
  EXPECT_TRUE(view->visible()) << "a plain first backdrop still shows the battle";
  EXPECT_TRUE(view->isReplay);
  // A replay offers neither start, end turn nor auto; skip only where automatic fighting is open.
  EXPECT_FALSE(view->startFight_btn->visible());
  EXPECT_FALSE(view->atthebell_btn->visible());
  EXPECT_FALSE(view->autofight_btn->visible());
  EXPECT_EQ(view->passFight_btn->visible(), GameConfig::getInstance().isOpenAutoFight);
  ASSERT_TRUE(view->roundNum_txt);
  std::vector<std::string> turns{view->roundNum_txt->text()};
  std::vector<std::string> phases;
  while (!result() && phases.size() < 40) {
    world.advance(0.4);
    phases.push_back(view->roundMediator && !std::static_pointer_cast<FightRoundMediator>(view->roundMediator)->ended()
                         ? "battle"
                         : "ready");
    if (turns.back() != view->roundNum_txt->text()) turns.push_back(view->roundNum_txt->text());
  }
  ASSERT_TRUE(result()) << "the fight never reached its end round";
  EXPECT_EQ(turns, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(view->roundIndex, 3);
  // The last turn is counted before its round is merged: the cards left of the round before it.
  EXPECT_EQ(view->cardNum_txt->text(), "6/8");
  EXPECT_NE(std::find(phases.begin(), phases.end(), "battle"), phases.end());
  EXPECT_TRUE(findView(world.app()->sceneView)) << "the battle stays under the popup";
}

TEST_F(BattleScene, EachPhaseLeavesItsButtonsWorking) {
  auto view = open(demoReply());
  ASSERT_TRUE(view);
  struct Case {
    int phase;
    std::vector<bool> working;  // auto, end turn, skip, start, help, flee
  };
  const Case cases[] = {{0, {true, true, true, true, true, true}},
                        {1, {false, false, true, false, false, true}},
                        {2, {false, false, false, false, false, true}},
                        {0, {true, true, true, true, true, true}}};
  for (const Case& c : cases) {
    view->upDataFightBtn(c.phase);
    const TButtonPtr buttons[] = {view->autofight_btn, view->atthebell_btn, view->passFight_btn,
                                  view->startFight_btn, view->fightHelp_btn, view->taopao_btn};
    for (std::size_t i = 0; i < 6; ++i) {
      ASSERT_TRUE(buttons[i]);
      EXPECT_EQ(buttons[i]->isEnabled(), c.working[i]) << "phase " << c.phase << " button " << i;
    }
  }
}

TEST_F(BattleScene, OpenSlotsFollowTheLevelTable) {
  struct Case {
    const char* table;
    int level, keep, count;
  };
  const Case cases[] = {{"1,3;10,4;15,5", 9, 0, 3},  {"1,3;10,4;15,5", 10, 0, 4}, {"1,3;10,4;15,5", 15, 0, 5},
                        {"1,3;10,4;15,5", 60, 0, 5}, {"1,3;10,4;15,5", 0, 7, 7},  {"5,3;10,4", 2, 9, 0},
                        {"", 12, 4, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(FightSceneView::countForLevel(c.table, c.level, c.keep), c.count) << c.table << " @" << c.level;

  auto view = open(demoReply());
  ASSERT_TRUE(view);
  view->openHandCardNum = 3;
  view->judgeHandCardLock();
  EXPECT_EQ(view->lockedSlots, (std::array<bool, 5>{true, false, false, false, true}));
  view->openHandCardNum = 5;
  view->judgeHandCardLock();
  EXPECT_EQ(view->lockedSlots, (std::array<bool, 5>{}));
  EXPECT_EQ(FightSceneView::handSlotsFor(7), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(BattleScene, SkippingWaitsForTheEndRound) {
  // A fight played turn by turn: only the ready round has arrived.
  json reply = demoReply();
  reply["isAuto"] = 0;
  reply["round"] = json::array({reply["round"][0]});
  auto view = open(reply);
  ASSERT_TRUE(view && view->passFight_btn);
  view->upDataFightBtn(0);
  view->passFight_btn->triggeredSignal.dispatch();
  EXPECT_FALSE(view->isEnded) << "no end round yet: skipping would show a false win";
  world.advance(0.2);
  EXPECT_FALSE(result());

  GameSignals::fightPVEReportSignal.dispatch(
      Payload().with("data", json{{"round", json::array({{{"a1", 2}, {"f0", 0}, {"f2", 5}}})}}));
  view->passFight_btn->triggeredSignal.dispatch();
  EXPECT_TRUE(view->isEnded);
  world.advance(0.7);
  ASSERT_TRUE(result());
}

TEST_F(BattleScene, FleeingAsksAndGoesBackWithoutAResult) {
  std::shared_ptr<PromptObject> asked;
  auto c = GameSignals::promptSignal.add([&](const std::shared_ptr<PromptObject>& p) { asked = p; });
  testing::ScreenLog scenes(GameSignals::scenesViewSignal);
  auto view = open(demoReply());
  ASSERT_TRUE(view && view->taopao_btn);
  view->taopao_btn->triggeredSignal.dispatch();
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->content, FightSceneView::kFleeText);
  EXPECT_EQ(asked->type, "okno");
  if (asked->noFun) asked->noFun();
  EXPECT_FALSE(view->isEnded);
  ASSERT_TRUE(asked->okFun);
  asked->okFun();
  world.advance(5);
  EXPECT_FALSE(result());
  ASSERT_FALSE(scenes.names.empty());
  EXPECT_EQ(scenes.names.back(), "scenes_main_view");
  c.disconnect();
}

TEST_F(BattleScene, LeavingEndsTheRunningPhaseAndStopsListening) {
  auto view = open(demoReply());
  ASSERT_TRUE(view && view->readyMediator);
  auto ready = view->readyMediator;
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_main_view"));
  world.driver.runFrames(2);
  EXPECT_FALSE(findView(world.app()->sceneView));
  EXPECT_FALSE(view->fight_panel);
  const std::size_t before = view->rounds.size();
  GameSignals::fightPVEReportSignal.dispatch(Payload().with("data", json{{"round", json::array({{{"a1", 1}}})}}));
  EXPECT_EQ(view->rounds.size(), before);
  world.advance(5);
  EXPECT_FALSE(result()) << "a closed battle plays on to no result";
}

}  // namespace
}  // namespace dorvane
