// The battle scene: the phase machine playing a fight round by round to its result, the buttons of
// each phase, skipping and fleeing, the open hand slots, and the disposal that stops a running
// phase.

#include <gtest/gtest.h>

#include "application/controller/result/TutorialFightShowController.h"
#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/fight/FightHooks.h"
#include "application/view/PopupViewManager.h"
#include "application/view/fight/FightSceneManager.h"
#include "application/view/fight/FightSceneView.h"
#include "application/view/fight/PVE/FightRoundMediator.h"
#include "application/view/fight/PVE/components/FightResultView.h"
#include "application/utils/asset/AssetTextureManager.h"
#include "engine/anim/Juggler.h"
#include "application/vo/object/PromptObject.h"
#include "tests/client/fight/FightTestSupport.h"
#include "tests/client/widgets/WidgetTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

// Plays the battle scene from a reply to its result, or breaks it off on the way, and checks
// buttons, hand slots and what stays behind. open() dispatches scenes_fight_view and runs two
// frames; findView then searches the scene tree depth first and gives null when no battle is
// there. Later rounds reach an open battle through fightPVEReportSignal, and dispatching another
// scene name closes it. Phases take simulated time, so tests advance the world before they look
// for the popup.
std::shared_ptr<FightSceneView> findView(const engine::DisplayObjectPtr& node) {
  if (auto view = std::dynamic_pointer_cast<FightSceneView>(node)) return view;
  if (auto c = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(node))
    for (int i = 0; i < c->numChildren(); ++i)
      if (auto found = findView(c->getChildAt(i))) return found;
  return nullptr;
}

// completeReply turns the empty object into an automatic fight of five rounds, the first being the
// ready round and the last the end round. Each call builds a new reply, so a test may alter its
// own.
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
  // The returned pointer keeps the view object alive after its scene has closed, so a test can
  // still read fields such as rounds and fight_panel.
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
  ASSERT_TRUE(world.driver.runUntil([&] { return view->visible(); }, 120)) << "the day picture shows the battle";
  // The ready phase sets the turn's buttons once the hand is dealt and the first round plays.
  ASSERT_TRUE(world.driver.runUntil([&] { return view->roundMediator != nullptr; }, 120));
  EXPECT_TRUE(view->isReplay);
  // A replay offers neither start, end turn nor auto; skip only where automatic fighting is open.
  EXPECT_FALSE(view->startFight_btn->visible());
  EXPECT_FALSE(view->atthebell_btn->visible());
  EXPECT_FALSE(view->autofight_btn->visible());
  EXPECT_EQ(view->passFight_btn->visible(), GameConfig::getInstance().isOpenAutoFight);
  ASSERT_TRUE(view->roundNum_txt);
  // A turn text is added only when it differs from the last one, so the list holds the order of
  // turns and not one entry per sample.
  std::vector<std::string> turns{view->roundNum_txt->text()};
  std::vector<std::string> phases;
  // At most 40 samples of 0.4 seconds are taken, so a fight that gets stuck fails after 16
  // simulated seconds instead of looping for ever.
  while (!result() && phases.size() < 40) {
    world.advance(0.4);
    // The mediator can be unset, or still be held after its round has ended; both count as the
    // ready phase.
    phases.push_back(view->roundMediator && !std::static_pointer_cast<FightRoundMediator>(view->roundMediator)->ended()
                         ? "battle"
                         : "ready");
    if (turns.back() != view->roundNum_txt->text()) turns.push_back(view->roundNum_txt->text());
  }
  ASSERT_TRUE(result()) << "the fight never reached its end round";
  // Of the five rounds, the ready round and the end round are no turns, which leaves three.
  EXPECT_EQ(turns, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(view->roundIndex, 3);
  // The last turn is counted before its round is merged: the cards left of the round before it.
  EXPECT_EQ(view->cardNum_txt->text(), "6/8");
  EXPECT_NE(std::find(phases.begin(), phases.end(), "battle"), phases.end());
  EXPECT_TRUE(findView(world.app()->sceneView)) << "the battle stays under the popup";
}

TEST_F(BattleScene, BuildingTheBattleReportsItsTutorialStep) {
  // The action handed over below is a handle into this document, so the document must live as long
  // as the step is waited for.
  pugi::xml_document steps;
  steps.load_string(R"(<step><action name="WaitEventAction" value="tutorial2" node="4"/></step>)");
  // Starting from 0 makes sure that the 4 checked below comes from the reported step: node "4"
  // gives newbieSID and "tutorial2" gives newbieTID 2.
  TutorialProxy::getInstance().newbieSID = 0;
  TutorialEventManager::getInstance().getActionFun({{"WaitEventAction", steps.child("step").child("action")}});
  ASSERT_TRUE(open(demoReply()));
  EXPECT_EQ(TutorialProxy::getInstance().newbieSID, 4);
  EXPECT_EQ(TutorialProxy::getInstance().newbieTID, 2);
  TutorialEventManager::getInstance().enforceCloseTutorial();
}

TEST_F(BattleScene, EachPhaseLeavesItsButtonsWorking) {
  auto view = open(demoReply());
  ASSERT_TRUE(view);
  struct Case {
    int phase;
    std::vector<bool> working;  // auto, end turn, skip, start, help, flee
  };
  // Phase 0 comes round again at the end to show that buttons switched off by phases 1 and 2 are
  // switched on again. Fleeing works in every phase.
  const Case cases[] = {{0, {true, true, true, true, true, true}},
                        {1, {false, false, true, false, false, true}},
                        {2, {false, false, false, false, false, true}},
                        {0, {true, true, true, true, true, true}}};
  for (const Case& c : cases) {
    view->upDataFightBtn(c.phase);
    // The order must match that of Case::working, since both are read with the same index.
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
  // The last entry whose level has been reached gives the count: level 9 stays at "1,3" and gets
  // 3, level 10 reaches "10,4" and gets 4. Level 0 returns the keep value instead. A level below
  // the first entry, or an empty table, gives 0 even when keep is set.
  const Case cases[] = {{"1,3;10,4;15,5", 9, 0, 3},  {"1,3;10,4;15,5", 10, 0, 4}, {"1,3;10,4;15,5", 15, 0, 5},
                        {"1,3;10,4;15,5", 60, 0, 5}, {"1,3;10,4;15,5", 0, 7, 7},  {"5,3;10,4", 2, 9, 0},
                        {"", 12, 4, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(FightSceneView::countForLevel(c.table, c.level, c.keep), c.count) << c.table << " @" << c.level;

  // The hand has five boxes, so a count of seven is cut down to 0 to 4.
  EXPECT_EQ(FightSceneView::handSlotsFor(7), (std::vector<int>{0, 1, 2, 3, 4}));

  // The first ready round's level decides which boxes show a lock, and with which picture.
  auto lockOf = [](const std::shared_ptr<FightSceneView>& view, int box) -> std::string {
    // A box without a lock panel is open. Otherwise the visible picture tells the level that opens
    // it, and "locked" means that neither picture shows.
    const auto& lock = view->headCardBoxArr[static_cast<std::size_t>(box)]->lockPanel;
    if (!lock) return "open";
    for (const char* name : {"lv10_Image", "lv15_Image"})
      if (auto o = lock->sonDisplay(name); o && o->visible()) return name;
    return "locked";
  };
  // Level 9 opens three slots, and these are the middle boxes 1 to 3; box 0 shows the picture for
  // level 10 and box 4 the one for level 15. At level 15 all five are open.
  for (int level : {9, 15}) {
    json reply = demoReply();
    reply["round"][0]["p7"] = level;
    auto view = open(reply);
    ASSERT_TRUE(view);
    ASSERT_EQ(view->headCardBoxArr.size(), 5u);
    std::vector<std::string> locks;
    for (int box = 0; box < 5; ++box) locks.push_back(lockOf(view, box));
    if (level == 9)
      EXPECT_EQ(locks, (std::vector<std::string>{"lv10_Image", "open", "open", "open", "lv15_Image"}));
    else
      EXPECT_EQ(locks, (std::vector<std::string>(5, "open")));
  }
}

TEST_F(BattleScene, SkippingWaitsForTheEndRound) {
  // A fight played turn by turn: only the ready round has arrived.
  json reply = demoReply();
  reply["isAuto"] = 0;
  reply["round"] = json::array({reply["round"][0]});
  auto view = open(reply);
  ASSERT_TRUE(view && view->passFight_btn);
  // Phase 0 leaves the skip button working, so what holds the skip back is the absent end round
  // and not the phase.
  view->upDataFightBtn(0);
  view->passFight_btn->triggeredSignal.dispatch();
  EXPECT_FALSE(view->isEnded) << "no end round yet: skipping would show a false win";
  world.advance(0.2);
  EXPECT_FALSE(result());

  // The end round arrives later, as a report to the open battle. The same press of skip now ends
  // the fight, and the result follows within 0.7 seconds.
  GameSignals::fightPVEReportSignal.dispatch(
      Payload().with("data", json{{"round", json::array({{{"a1", 2}, {"f0", 0}, {"f2", 5}}})}}));
  view->passFight_btn->triggeredSignal.dispatch();
  EXPECT_TRUE(view->isEnded);
  world.advance(0.7);
  ASSERT_TRUE(result());
}

TEST_F(BattleScene, SkippingWhileTheCloudsPartLetsThemFinishFirst) {
  auto cloud = LoadingCloud::createInstance();
  cloud->start(world.app()->loadingView, nullptr);
  // The clouds must be fully closed before the battle opens, so that its appearance is what parts
  // them.
  world.advance(0.8);
  ASSERT_EQ(cloud->state(), LoadingCloud::Covered);
  open(demoReply());
  std::shared_ptr<FightSceneView> view;
  // The search is repeated on each check and the view found is kept in the outer variable, which
  // the steps below use.
  ASSERT_TRUE(world.driver.runUntil([&] { return (view = findView(world.app()->sceneView)) && view->visible(); }, 240));
  ASSERT_EQ(cloud->state(), LoadingCloud::Opening) << "the battle shows as the clouds part";
  view->passFight_btn->triggeredSignal.dispatch();
  EXPECT_TRUE(view->isEnded) << "no further phase starts";
  EXPECT_FALSE(result()) << "the result waits for the clouds";
  world.advance(1);
  EXPECT_FALSE(LoadingCloud::current()) << "the clouds were not frozen over the screen";
  EXPECT_TRUE(result());
}

TEST_F(BattleScene, FleeingAsksAndGoesBackWithoutAResult) {
  std::shared_ptr<PromptObject> asked;
  auto c = GameSignals::promptSignal.add([&](const std::shared_ptr<PromptObject>& p) { asked = p; });
  // The log is set up before open(), which itself dispatches on this signal, so only the last name
  // tells where fleeing leads.
  testing::ScreenLog scenes(GameSignals::scenesViewSignal);
  auto view = open(demoReply());
  ASSERT_TRUE(view && view->taopao_btn);
  view->taopao_btn->triggeredSignal.dispatch();
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->content, FightSceneView::kFleeText);
  EXPECT_EQ(asked->type, "okno");
  // Declining may come without a callback, and must leave the fight running. Accepting needs one,
  // as the assertion below demands.
  if (asked->noFun) asked->noFun();
  EXPECT_FALSE(view->isEnded);
  ASSERT_TRUE(asked->okFun);
  asked->okFun();
  // Five seconds leave room for a phase that was not stopped to bring up a result by mistake.
  world.advance(5);
  EXPECT_FALSE(result());
  ASSERT_FALSE(scenes.names.empty());
  EXPECT_EQ(scenes.names.back(), "scenes_main_view");
  // The listener writes to the local variable asked, so it must be taken off before the test
  // returns.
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
  // The closed view must no longer take in reports: a round sent now may not lengthen its list.
  const std::size_t before = view->rounds.size();
  GameSignals::fightPVEReportSignal.dispatch(Payload().with("data", json{{"round", json::array({{{"a1", 1}}})}}));
  EXPECT_EQ(view->rounds.size(), before);
  world.advance(5);
  EXPECT_FALSE(result()) << "a closed battle plays on to no result";
}

TEST_F(BattleScene, OpeningAndLeavingTwentyTimesLeavesNothingBehind) {
  // One snapshot of everything a visit could leave behind. The field buttons counts the listeners
  // of fightPVESignal and views those of fightViewSignal; tweens and frames come from two separate
  // jugglers.
  struct Counts {
    long textures;
    std::size_t reports, buttons, top, popup, scenes, views, prompts, tweens, frames;
    bool operator==(const Counts&) const = default;
  };
  auto counts = [&] {
    // Motions already started on a scene that has gone (a skill's banner or label) run out first.
    world.advance(3);
    // The values are assigned by position, so their order has to follow the fields of Counts.
    return Counts{world.driver.stats().liveTextures,
                  GameSignals::fightPVEReportSignal.numListeners(),
                  GameSignals::fightPVESignal.numListeners(),
                  GameSignals::topViewSignal.numListeners(),
                  GameSignals::popupViewSignal.numListeners(),
                  GameSignals::scenesViewSignal.numListeners(),
                  GameSignals::fightViewSignal.numListeners(),
                  GameSignals::promptSignal.numListeners(),
                  engine::TweenEngine::getInstance().juggler().numObjects(),
                  engine::Juggler::getInstance().numObjects()};
  };
  auto cycle = [&] {
    // A failed ASSERT inside this lambda leaves only the current cycle, not the whole test.
    auto view = open(demoReply());
    ASSERT_TRUE(view);
    // Into the first turn: the backdrop loaded, the hand dealt, a box ringed and one locked.
    ASSERT_TRUE(world.driver.runUntil([&] { return view->visible(); }, 120));
    world.advance(0.5);
    ASSERT_TRUE(view->headCardBoxArr[2]->handCardView);
    view->headCardBoxArr[2]->showPlayedMC();
    view->headCardBoxArr[0]->lockHandCard();
    GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_main_view"));
    world.driver.runFrames(3);
    ASSERT_FALSE(findView(world.app()->sceneView));
  };
  // The first visit is not measured, so whatever is loaded once and then kept already belongs to
  // the starting counts.
  cycle();
  // Textures still loading would arrive after the first snapshot and look like a leak, so the
  // queue is drained first.
  ASSERT_TRUE(world.driver.runUntil([] { return AssetTextureManager::getInstance().pending() == 0; }, 300));
  const Counts before = counts();
  // Repeating makes a small leak plain: one listener left per visit would raise its count by 20.
  for (int i = 0; i < 20; ++i) cycle();
  const Counts after = counts();
  EXPECT_EQ(after.textures, before.textures);
  EXPECT_EQ(after.reports, before.reports);
  EXPECT_EQ(after.buttons, before.buttons);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.popup, before.popup);
  EXPECT_EQ(after.scenes, before.scenes);
  EXPECT_EQ(after.views, before.views);
  EXPECT_EQ(after.prompts, before.prompts);
  EXPECT_EQ(after.tweens, before.tweens) << "no pulse, fade or flight left running";
  EXPECT_EQ(after.frames, before.frames) << "no ring left on the frame clock";
}

TEST_F(BattleScene, MoreThanThreeMonstersTakeTheThreePlacesAndTheRestCountAsDefeated) {
  json ready = {{"a1", 0}, {"p2", 100}, {"e1", 1}, {"e2", json::object()}};
  // The keys "1" to "5" are the short ids; all five name the same monster, so only their order can
  // decide who gets a place.
  for (int i = 1; i <= 5; ++i) ready["e2"][std::to_string(i)] = 300001;
  auto view = open(json{{"type", 1}, {"round", json::array({ready})}});
  ASSERT_TRUE(view && view->fightRound);
  const auto& enemies = view->fightRound->enemyList;
  ASSERT_EQ(enemies.size(), 5u);
  std::vector<bool> defeated;
  for (const auto& e : enemies) defeated.push_back(e->isDeath);
  // The first three stand, while the fourth and fifth count as dead from the start, so they cannot
  // keep the fight open.
  EXPECT_EQ(defeated, (std::vector<bool>{false, false, false, true, true}));
  // Five enemies use the layout for three, the largest group that is placed; two enemies have a
  // layout of their own.
  EXPECT_EQ(view->enemyPlaces(enemies.size()), view->enemyPlace3);
  EXPECT_EQ(view->enemyPlaces(2), view->enemyPlace2);
}

}  // namespace
}  // namespace dorvane
