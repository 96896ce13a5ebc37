// The fight dispatcher: the bag and line-up checks of a start, the clouds and the start request at
// their merge, the load-error return, the result popup's data and the demonstration's return.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/controller/ErrorController.h"
#include "application/controller/UpdateController.h"
#include "application/model/EquipProxy.h"
#include "application/model/fight/FightHooks.h"
#include "application/utils/debug/DebugStatement.h"
#include "tests/client/fight/FightTestSupport.h"
#include "tests/client/net/NetTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using testing::advance;

// Sends fights through the dispatcher and records the prompts, the screens and the calls it makes
// to a kind. SetUp connects the usual kinds first and then replaces 1, 10 and 3 with recorders
// that fill starts, turns and backs. A start passes the bag and line-up checks, brings up the
// clouds and calls the kind's start only when they merge, so tests advance 0.62 s before they
// expect it. The bag limit is cut to two, so that two pieces of equipment fill a bag.
constexpr int kBagLimit = 2;

class FightStarts : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::resetLink();
    testing::resetFight();
    testing::loadFightTables();
    EquipProxy::getInstance().setCardList(testing::shippedTable("zbxml"));
    GameConfig::getInstance().initSystemInfo->cardsMax = kBagLimit;
    // Must come before the loop below, or the usual kinds would take the recorders' places again.
    connectFightHooks();
    // Kinds 1 and 10 as a later issue fills them, recording what the dispatcher asks of them.
    for (int kind : {1, 10, 3}) {
      FightProxy::Kind k;
      k.start = [this](const FightTypeObject& f) { starts.push_back(f.type); };
      k.turn = [this](const FightTypeObject& f, const FightProxy::TurnData&) { turns.push_back(f.type); };
      k.back = [this](const FightTypeObject& f, const Payload*, FightProxy::BackCause cause) {
        backs.push_back({f.type, cause});
      };
      FightProxy::getInstance().registerKind(kind, k);
    }
    // One card in the line-up lets a fight pass that check unless a test sets it to 0.
    model().teamListNum = 1;
  }
  void TearDown() override {
    testing::resetFight();
    // Kinds live in a singleton, so the recorders, which hold this fixture's pointer, are replaced
    // before it is destroyed.
    connectFightHooks();
  }

  static CDataModel& model() { return AppModelList::getInstance().cdataModel(); }
  static void own(int equipId, int count) {
    // Static, so ids keep rising from 9001 and no two pieces share one, across tests too.
    static int nextId = 9000;
    for (int i = 0; i < count; ++i) model().putEquip(++nextId, {{"equipId", equipId}});
  }
  static FightTypeObject fight(int kind, int mode, json data = json::object()) {
    FightTypeObject f;
    f.type = kind;
    f.startType = mode;
    // Passing nullptr leaves the fight without data, as the demonstration has it; leaving the
    // argument out gives an empty object instead.
    if (!data.is_null()) f.data = Payload(data);
    return f;
  }
  // A cloud that exists but is idle counts as none.
  static bool clouds() { return LoadingCloud::current() && LoadingCloud::current()->state() != LoadingCloud::Idle; }

  testing::PromptLog prompts;
  testing::ScreenLog scenes{GameSignals::scenesViewSignal};
  std::vector<int> starts, turns;
  std::vector<std::pair<int, FightProxy::BackCause>> backs;
};

TEST_F(FightStarts, AFullBagAsksFirstAndCancelStartsNothing) {
  // Owning exactly the limit already counts as full: 2 of 2 brings the prompt.
  own(231101, kBagLimit);  // type-2 equipment
  FightProxy::getInstance().startOneFight(fight(1, 1, {{"pid", 810101}, {"plevel", 1}}));
  ASSERT_EQ(prompts.texts(), std::vector<std::string>{FightProxy::kBagFullText});
  EXPECT_EQ(prompts.entries[0].type, "okno");
  EXPECT_FALSE(clouds());
  prompts.entries[0].record->callNo();
  // A full second is well past the merge, so a start that was merely delayed would have shown up.
  advance(1);
  EXPECT_FALSE(clouds());
  EXPECT_TRUE(starts.empty());

  FightProxy::getInstance().startOneFight(fight(1, 1, {{"pid", 810101}, {"plevel", 1}}));
  // The second prompt has its own record. Its consent brings the clouds at once, but the kind's
  // start still waits for the merge.
  prompts.entries[1].record->callOk();
  EXPECT_TRUE(clouds());
  advance(0.62);
  EXPECT_EQ(starts, std::vector<int>{1});
}

TEST_F(FightStarts, AnEmptyLineUpOffersTheLineUpScreenInsteadOfAFight) {
  model().teamListNum = 0;
  FightProxy::getInstance().startOneFight(fight(10, 1, {{"level", 3}}));
  ASSERT_EQ(prompts.texts(), std::vector<std::string>{FightProxy::kTeamEmptyText});
  EXPECT_EQ(prompts.entries[0].type, "ok");
  EXPECT_FALSE(clouds());
  prompts.entries[0].record->callOk();
  ASSERT_EQ(scenes.names, std::vector<std::string>{"scenes_team_view"});
  // The line-up screen is told where its back button leads, here the screen that belongs to kind
  // 10.
  EXPECT_EQ(scenes.payloads.back().value("data"), (json{{"backName", "scenes_bright_view"}}));
  advance(1);
  EXPECT_TRUE(starts.empty());
}

TEST_F(FightStarts, TheTowerSkipsTheBagAndTheDemoSkipsBothChecks) {
  own(201001, kBagLimit);  // type-0 equipment
  FightProxy::getInstance().startOneFight(fight(10, 1, {{"level", 3}}));
  EXPECT_TRUE(prompts.entries.empty());
  ASSERT_TRUE(clouds());
  // The start request leaves at the merge, not before.
  advance(0.55);
  EXPECT_TRUE(starts.empty());
  // The merge falls between 0.55 and 0.62 s after the start.
  advance(0.07);
  EXPECT_EQ(starts, std::vector<int>{10});
  ASSERT_TRUE(GameConfig::getInstance().loadFightErrorFun);

  // Ends the tower fight, so the clouds and loadFight seen below come from the demonstration.
  testing::resetFight();
  model().teamListNum = 0;
  FightProxy::getInstance().startOneFight(fight(9, 2, nullptr));
  EXPECT_TRUE(prompts.entries.empty());
  EXPECT_TRUE(clouds());
  EXPECT_TRUE(GameConfig::getInstance().loadFight);
}

TEST_F(FightStarts, ARefusedStartReturnsToTheKindsScreenUnderTheErrorAndPartsTheClouds) {
  FightProxy::getInstance().startOneFight(fight(10, 1, {{"level", 3}}));
  advance(0.62);
  auto cloud = LoadingCloud::current();
  ASSERT_TRUE(cloud);
  // With loadFightErrorFun set, an error shown during loading does two things: it raises its own
  // prompt and sends the kind back with LoadError.
  ErrorController::show(300003);
  EXPECT_EQ(prompts.texts(), std::vector<std::string>{"查找好友名字不能为空"});
  ASSERT_EQ(backs.size(), 1u);
  EXPECT_EQ(backs[0].second, FightProxy::BackCause::LoadError);
  EXPECT_EQ(cloud->state(), LoadingCloud::Opening);
  EXPECT_FALSE(GameConfig::getInstance().loadFight);
  EXPECT_FALSE(GameConfig::getInstance().loadFightErrorFun);

  // The demo has no start data: it parts the clouds and leads to the main hall, even while the
  // tutorial that started it runs (the fight its script waits for will not come).
  testing::resetFight();
  scenes.names.clear();
  TutorialProxy::getInstance().isRun = true;
  // A copy of the registered kind with only its start replaced, so no request leaves while its own
  // way back is still the one tested.
  FightProxy::Kind demo = *FightProxy::getInstance().kind(9);
  demo.start = [](const FightTypeObject&) {};  // its request is on its way
  FightProxy::getInstance().registerKind(9, demo);
  FightProxy::getInstance().startOneFight(fight(9, 2, nullptr));
  advance(0.62);
  ErrorController::show(300003);
  EXPECT_EQ(scenes.names, std::vector<std::string>{"scenes_main_view"});
  EXPECT_EQ(LoadingCloud::current()->state(), LoadingCloud::Opening);
}

TEST_F(FightStarts, AKindNotBuiltYetPartsTheCloudsInsteadOfHanging) {
  // Every kind is built now: one registered without a start stands for a kind that is not (the
  // fixture's TearDown registers the real ones again).
  FightProxy::getInstance().registerKind(5, FightProxy::Kind{});
  FightProxy::getInstance().startOneFight(fight(5, 2, {{"banditId", 1}}));
  advance(0.62);
  ASSERT_TRUE(LoadingCloud::current());
  EXPECT_EQ(LoadingCloud::current()->state(), LoadingCloud::Opening);
  EXPECT_FALSE(GameConfig::getInstance().loadFight);
}

TEST_F(FightStarts, TurnRequestsGoOnlyToTheTurnByTurnKinds) {
  auto& proxy = FightProxy::getInstance();
  // Of the four requests only one reaches a kind: none without a current fight, none for kind 3 in
  // mode 2, and one from the two calls made for kind 1 in mode 1.
  proxy.MTGoRoundFun({});
  proxy.currentFightType = fight(3, 2);
  proxy.MTGoRoundFun({});
  proxy.currentFightType = fight(1, 1);
  proxy.MTGoRoundFun({{3, 5}, 2, nullptr});
  proxy.ATGoRoundtFun({});
  EXPECT_EQ(turns, std::vector<int>{1});
}

TEST_F(FightStarts, TheEndRoundOpensTheResultWithTheReturnTheKindAndTheStageName) {
  Payload seen;
  auto c = GameSignals::popupViewSignal.add([&](const Payload& p) {
    // Copied, because the payload is read and its jump called after the signal has returned.
    if (p.name() == "popup_fight_pve_result_view") seen = *p.get<Payload>("data");
  });
  auto f = fight(1, 1, {{"pid", 1}});
  f.tollgateName = "黑风岭";
  FightProxy::getInstance().currentFightType = f;
  // The popup's data joins both sources: type and tollgateName from the current fight, f2 from
  // this end round.
  FightProxy::getInstance().endFightFun({{"a1", 2}, {"f0", 1}, {"f2", 30}});
  EXPECT_EQ(seen.value("type"), 1);
  EXPECT_EQ(seen.value("tollgateName"), "黑风岭");
  EXPECT_EQ(seen.value("f2"), 30);
  auto jump = seen.fn<void(const Payload&)>("jump");
  ASSERT_TRUE(jump);
  // Calling jump is what leaves the result; it reaches the kind's back with the cause Result.
  jump(seen);
  ASSERT_EQ(backs.size(), 1u);
  EXPECT_EQ(backs[0].second, FightProxy::BackCause::Result);
  // Fleeing returns without a result.
  FightProxy::getInstance().UserUpgradeEndJump();
  EXPECT_EQ(backs[1].second, FightProxy::BackCause::Flee);
}

TEST_F(FightStarts, TheDemoLeadsToTheHallOnlyWhenNoTutorialLeadsOn) {
  auto& proxy = FightProxy::getInstance();
  proxy.currentFightType = fight(9, 2, nullptr);
  // Unlike a refused start, a demonstration that ran its course leaves the next screen to the
  // running tutorial.
  TutorialProxy::getInstance().isRun = true;
  proxy.UserUpgradeEndJump();
  EXPECT_TRUE(scenes.names.empty());
  TutorialProxy::getInstance().isRun = false;
  proxy.UserUpgradeEndJump();
  EXPECT_EQ(scenes.names, std::vector<std::string>{"scenes_main_view"});
}

TEST_F(FightStarts, TheConsolesFightStartGoesThroughTheDispatcher) {
  EXPECT_EQ(DebugStatement::getInstance().execute("fight 9"), "fight of kind 9 started");
  const auto& demo = FightProxy::getInstance().currentFightType;
  ASSERT_TRUE(demo);
  EXPECT_EQ(demo->startType, 2);
  EXPECT_EQ(demo->name, "新手引导高级战斗");
  EXPECT_FALSE(demo->data);
  EXPECT_TRUE(clouds());

  testing::resetFight();
  // What follows the kind number is read as JSON and becomes the fight's data; without it, as for
  // kind 9 above, there is none.
  DebugStatement::getInstance().execute("fight 10 {\"level\": 4}");
  const auto& tower = FightProxy::getInstance().currentFightType;
  EXPECT_EQ(tower->startType, 1);
  EXPECT_EQ(tower->data->value("level"), 4);
}

TEST_F(FightStarts, LogoutForgetsTheFightBeingLoaded) {
  FightProxy::getInstance().startOneFight(fight(10, 1, {{"level", 3}}));
  // Checked first, so that the false values after the logout mean cleared and not never set.
  ASSERT_TRUE(GameConfig::getInstance().loadFight);
  ASSERT_TRUE(GameConfig::getInstance().loadFightErrorFun);
  model().bowOut();
  EXPECT_FALSE(GameConfig::getInstance().loadFight);
  EXPECT_FALSE(GameConfig::getInstance().loadFightErrorFun);
  EXPECT_FALSE(FightProxy::getInstance().currentFightType);
}

}  // namespace
}  // namespace dorvane
