// A turn that fails ends the fight, in-process against the local test server: for each kind
// played turn by turn (the story stage, the duel, the tower), a played turn, automatic play and
// the end of a turn meet each fault a start can meet and each reply with no round to play (round
// missing, empty, not a list, only of an unknown kind). Each time the prompt shows, the battle
// ends as the flee button ends it (back where it started, no round of the failed turn played, no
// result), nothing of a failed reply is applied, the same fight starts again and a hall request
// goes through. A reply that comes for a fight already left changes nothing.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "application/controller/BaseController.h"
#include "application/model/TollgateProxy.h"
#include "application/model/fight/FightHooks.h"
#include "application/view/fight/FightSceneView.h"
#include "application/view/fight/PVE/FightReadyMediator.h"
#include "application/view/fight/PVE/action/ready/MTFightOutCardCommand.h"
#include "application/view/ui/components/prompt/PromptPopuoView.h"
#include "tests/client/fight/FightFaultSupport.h"
#include "tests/client/fight/FightTestSupport.h"
#include "tests/client/net/NetTestSupport.h"
#include "tests/client/widgets/WidgetTestSupport.h"
#include "tools/testserver/TestGameServer.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// A ready round against two monsters with a hand of three cards.
json readyRound() {
  return {{"a1", 0},  {"p0", {{"1", 101}, {"3", 102}, {"5", 103}, {"6", 104}}}, {"p1", "1,3,5"}, {"p2", 1000},
          {"p3", 9},  {"p4", 12}, {"e1", 1}, {"e2", {{"7", 310101}, {"8", 310102}}}, {"e3", {{"7", 150}, {"8", 200}}},
          {"b4", "30001011;30001012"}};
}

struct Fault {
  const char* label;
  std::function<void(testserver::TestGameServer&, const std::string&)> script;
  std::string prompt;
  bool timesOut = false;
  int ingotsAfter = kIngots;
};

std::vector<Fault> faults() {
  const std::string update = R"("data": {"user": {"money1": 999}}, "time": 1234)";
  // A success with an update block and the given round field ("" leaves it out).
  auto success = [](json round) {
    return [round](auto& s, const std::string& n) {
      json r = {{"result", 0}, {"data", {{"user", {{"money1", 999}}}}}};
      if (!round.is_null()) r["round"] = round;
      s.setNextAnswer(n, r);
    };
  };
  return {
      {"a garbage body", [](auto& s, const std::string& n) { s.setNextRawAnswer(n, "ok<>", 200); }, kReLoginText},
      {"HTTP 500 with a success and an update block",
       [=](auto& s, const std::string& n) { s.setNextRawAnswer(n, "{\"result\": 0, " + update + "}", 500); },
       kReLoginText},
      {"a cut body",
       [=](auto& s, const std::string& n) { s.setNextRawAnswer(n, "{\"result\": 0, " + update.substr(0, 24), 200); },
       kReLoginText},
      {"no answer until the time-out", [](auto& s, const std::string& n) { s.setNextNoAnswer(n); }, kReLoginText, true},
      {"a dropped connection", [](auto& s, const std::string& n) { s.setNextDrop(n); }, kReLoginText},
      {"an error id of 1000 or less with an update block",
       [](auto& s, const std::string& n) {
         s.setNextAnswer(n, {{"result", 998}, {"data", {{"user", {{"money1", 777}}}}}});
       },
       kReLoginText, false, 777},
      {"an error id above 1000 with a row",
       [](auto& s, const std::string& n) { s.setNextAnswer(n, {{"result", 300003}}); }, "查找好友名字不能为空"},
      {"an error id above 1000 without a row",
       [](auto& s, const std::string& n) { s.setNextAnswer(n, {{"result", 123456}}); }, "请求失败（123456）"},
      {"a success without a round", success(nullptr), kReLoginText},
      {"a success with no rounds", success(json::array()), kReLoginText},
      {"a success whose round is no list", success("1,2"), kReLoginText},
      {"a success with rounds of an unknown kind only", success(json::array({{{"a1", 7}}, {{"a1", -1}}})),
       kReLoginText},
  };
}

struct KindCase {
  int kind;
  const char* start;
  json data;
  const char* turn;
  const char* autoPlay;
  const char* end;
  const char* back;
};

std::vector<KindCase> kinds() {
  return {
      {1, "initPve", {{"pid", 810101}, {"plevel", 1}}, "fightPve", "fightAutoPve", "fightEndPve", "scenes_bright_view"},
      {2, "initFreePvp", {{"rivalId", 80011}}, "fightFreePvp", "fightFreeAutoPvp", "fightFreeEndPvp",
       "scenes_athletics_view"},
      {10, "initTollgate", {{"level", 3}}, "fightTollgate", "fightAutoTollgate", "fightEndTollgate", "scenes_pata_view"},
  };
}

enum class Request { Turn, Auto, End };

const char* interfaceOf(const KindCase& k, Request r) {
  return r == Request::Turn ? k.turn : r == Request::Auto ? k.autoPlay : k.end;
}

// One fight kind and one of its turn requests.
struct TurnCase {
  KindCase kind;
  Request request;
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << interfaceOf(c.kind, c.request); }

std::vector<TurnCase> turnCases() {
  std::vector<TurnCase> out;
  for (const auto& k : kinds())
    for (const Request r : {Request::Turn, Request::Auto, Request::End}) out.push_back({k, r});
  return out;
}

class FightTurnFaults : public ::testing::TestWithParam<TurnCase> {
 protected:
  void SetUp() override {
    resetFight();
    loadFightTables();
    connectFightHooks();
    world.store.addMTexture("cardBasisEffect", readFile(builtAppDir() / "res/mc/cardBasisEffect.xml"),
                            readFile(builtAppDir() / "res/mc/cardBasisEffect.png"));
    GameConfig& config = GameConfig::getInstance();
    config.isOpenAutoFight = true;
    config.setErrorXml(linkErrorTable());
    server.setSigningKey(config.CLIENT_KEY);
    addHallProbe(server);
    ASSERT_TRUE(server.start(0)) << server.lastError();
    json paths = {{"hallProbe", "hallProbe"}};
    for (const auto& k : kinds())
      for (const char* n : {k.start, k.turn, k.autoPlay, k.end}) paths[n] = n;
    config.setHttpInterface(paths);
    TollgateProxy::getInstance().settollgateList(shippedTable("pointxml"));
    readyPlayer();
  }
  void TearDown() override { endFaultTest(server); }

  void readyPlayer() {
    signInVeteran(server);
    auto& model = AppModelList::getInstance().cdataModel();
    if (!model.userObject || model.userObject->uId != kVeteranId) {
      model.userObject = UserObject::makePlayerRecord(json{{"uId", kVeteranId}, {"level", 15}});
      for (auto [owned, card] : {std::pair{101, 100102}, {102, 100101}, {103, 100104}, {104, 100103}})
        model.putCard(owned, {{"cardId", card}});
    }
    model.userObject->money1 = kIngots;
    model.teamListNum = 1;
  }
  static FightTypeObject fightOf(const KindCase& k) {
    FightTypeObject f;
    f.type = k.kind;
    f.startType = 1;
    f.data = Payload(k.data);
    return f;
  }
  static bool idle() { return linkIdle(); }
  std::shared_ptr<FightSceneView> battle() const { return findView(world.app()->sceneView); }
  static std::shared_ptr<FightSceneView> findView(const engine::DisplayObjectPtr& node) {
    if (auto view = std::dynamic_pointer_cast<FightSceneView>(node)) return view;
    if (auto c = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(node))
      for (int i = 0; i < c->numChildren(); ++i)
        if (auto found = findView(c->getChildAt(i))) return found;
    return nullptr;
  }
  bool runUntil(const std::function<bool()>& condition, int maxFrames = 600) {
    return world.driver.runUntil(condition, maxFrames, 20.0);
  }
  // The kind's fight on screen, as its start opened it; with `dealt`, once the hand is dealt and
  // the turn's command listens.
  std::shared_ptr<FightSceneView> openBattle(const KindCase& k, bool dealt = true) {
    FightProxy::getInstance().currentFightType = fightOf(k);
    GameSignals::scenesViewSignal.dispatch(
        Payload::named("scenes_fight_view").with("data", json{{"type", 1}, {"round", json::array({readyRound()})}}));
    std::shared_ptr<FightSceneView> view;
    const bool ready = runUntil([&] {
      view = battle();
      if (!dealt) return view != nullptr;
      auto phase = view ? std::dynamic_pointer_cast<FightReadyMediator>(view->readyMediator) : nullptr;
      return phase && phase->command() && view->visible();
    });
    return ready ? view : nullptr;
  }
  // The played turn as the player plays it: a card tapped onto the table, then the start button.
  // Automatic play and the end of the turn as their buttons send them, straight through the
  // dispatcher when the hand is not dealt yet.
  bool send(const std::shared_ptr<FightSceneView>& view, Request request) {
    const bool listening = turnCommand(*view) != nullptr;
    switch (request) {
      case Request::Turn: {
        auto box = view->getCardBoxItem(3);
        if (!box || !world.driver.tap(box->handCardView)) return false;
        world.advance(0.1);
        view->startFight_btn->triggeredSignal.dispatch();
        return true;
      }
      case Request::Auto:
        if (listening) view->autofight_btn->triggeredSignal.dispatch();
        else FightProxy::getInstance().ATGoRoundtFun({});
        return true;
      case Request::End:
        if (listening) view->atthebell_btn->triggeredSignal.dispatch();
        else FightProxy::getInstance().endRoundFun({});
        return true;
    }
    return false;
  }
  static FightOutCardCommandPtr turnCommand(const FightSceneView& view) {
    auto ready = std::dynamic_pointer_cast<FightReadyMediator>(view.readyMediator);
    return ready ? ready->command() : nullptr;
  }
  // Taps the box's 取消, or its OK when it has only that, once the box has opened and takes taps.
  bool tapPrompt(bool ok) {
    return runUntil(
        [&] {
          auto box = std::dynamic_pointer_cast<PromptPopuoView>(world.app()->promptView->promptView());
          if (!box) return false;
          auto button = ok ? box->shownButton("ok_btn") : box->shownButton("no_btn");
          if (!button && !ok) button = box->shownButton("ok_btn");
          return button && button->touchable() && box->panel() && box->panel()->touchable() &&
                 world.driver.tap(button);
        },
        120);
  }
  void expectUsable(const KindCase& k, const std::string& label) {
    readyPlayer();
    const std::size_t sent = server.requestCount(k.start);
    server.setNextAnswer(k.start, {{"result", 123456}});
    FightProxy::getInstance().startOneFight(fightOf(k));
    EXPECT_TRUE(runUntil([&] { return server.requestCount(k.start) == sent + 1 && idle(); }))
        << label << ": the fight did not start again";
    EXPECT_TRUE(runUntil([] { return !LoadingCloud::current(); }, 120)) << label;
    EXPECT_TRUE(tapPrompt(true)) << label;
    auto done = std::make_shared<int>(0);
    std::make_shared<HallProbe>(done)->start(Payload());
    EXPECT_TRUE(runUntil([&] { return *done == 1; })) << label << ": the hall request did not go through";
  }

  WidgetWorld world;
  testserver::TestGameServer server{testserver::TestGameServer::sourceDataDir()};
  FileRoots roots;
  bool heldRun = (world.driver.setHeldExchanges([this] { return server.heldCount(); }), true);
  PromptLog prompts;
  ScreenLog scenes{GameSignals::scenesViewSignal};
  ScreenLog popups{GameSignals::popupViewSignal};
  int reports = 0;
  engine::Connection reportCount = GameSignals::fightPVEReportSignal.add([this](const Payload&) { ++reports; });
};

// One case per fight kind and request, so that the cases run side by side.
TEST_P(FightTurnFaults, EveryFailedOrUnplayableTurnShowsItsPromptAndEndsTheFightAsFleeingDoes) {
  const KindCase& k = GetParam().kind;
  const Request r = GetParam().request;
  const char* name = interfaceOf(k, r);
  for (const auto& f : faults()) {
    // The time-out takes half a minute of frames: the played turn meets it, the others share its route.
    if (f.timesOut && r != Request::Turn) continue;
    const std::string label = std::string(name) + ", " + f.label;
    readyPlayer();
    // Only the played turn needs the hand; the other requests leave while it is being dealt,
    // which keeps the table fast.
    auto view = openBattle(k, r == Request::Turn);
    ASSERT_TRUE(view) << label << ": no battle";
    prompts.entries.clear();
    scenes.names.clear();
    popups.names.clear();
    reports = 0;
    f.script(server, name);
    const std::size_t sent = server.requestCount(name);
    ASSERT_TRUE(send(view, r)) << label;
    if (f.timesOut) {
      ASSERT_TRUE(runUntil([&] { return server.heldCount() == 1; })) << label;
      world.driver.runFrames(31 * 60);
    }
    ASSERT_TRUE(runUntil([&] { return !prompts.entries.empty() && idle() && !battle(); }, 300))
        << label << ": the fight did not end (prompts " << prompts.entries.size() << ", idle " << idle()
        << ", sent " << server.requestCount(name) - sent << ")";
    EXPECT_EQ(server.requestCount(name), sent + 1) << label;
    EXPECT_EQ(prompts.texts(), std::vector<std::string>{f.prompt}) << label;
    EXPECT_EQ(scenes.names, std::vector<std::string>{k.back}) << label;
    EXPECT_EQ(reports, 0) << label << ": a round of the failed turn reached the battle";
    EXPECT_TRUE(popups.names.empty()) << label << ": a result was shown";
    EXPECT_EQ(AppModelList::getInstance().cdataModel().userObject->money1, f.ingotsAfter) << label;
    EXPECT_FALSE(GameConfig::getInstance().loadFight) << label;
    if (f.timesOut) server.releaseHeld();
    // 取消 (or the only OK) leaves the player there.
    ASSERT_TRUE(tapPrompt(false)) << label << ": the box cannot be tapped";
    world.advance(0.1);
    EXPECT_EQ(scenes.names, std::vector<std::string>{k.back}) << label;
    expectUsable(k, label);
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(EachKindAndRequest, FightTurnFaults, ::testing::ValuesIn(turnCases()),
                         [](const ::testing::TestParamInfo<TurnCase>& info) {
                           return std::string(interfaceOf(info.param.kind, info.param.request));
                         });

TEST_F(FightTurnFaults, TheReLoginBoxOfAFailedTurnStillLeadsToTheLoginScreenOnceTheFightHasEnded) {
  const auto k = kinds().front();
  auto view = openBattle(k);
  ASSERT_TRUE(view);
  scenes.names.clear();
  server.setNextDrop(k.end);
  ASSERT_TRUE(send(view, Request::End));
  ASSERT_TRUE(runUntil([&] { return !prompts.entries.empty() && idle() && !battle(); }, 300));
  ASSERT_EQ(prompts.texts(), std::vector<std::string>{kReLoginText});
  EXPECT_EQ(scenes.names, std::vector<std::string>{k.back});
  ASSERT_TRUE(tapPrompt(true));
  world.advance(0.1);
  EXPECT_EQ(scenes.names, (std::vector<std::string>{k.back, "scenes_login_view"}));
  EXPECT_FALSE(FightProxy::getInstance().currentFightType) << "the player's fight is forgotten with him";
}

TEST_F(FightTurnFaults, AReplyForAFightAlreadyLeftChangesNothing) {
  for (const auto& k : kinds()) {
    readyPlayer();
    auto view = openBattle(k);
    ASSERT_TRUE(view) << k.kind;
    // The turn's answer is held while the player flees; then it comes, a success whose end round
    // would open the result.
    const std::vector<std::string> keys =
        k.kind == 2 ? std::vector<std::string>{"uId", "tId", "rivalId"} : std::vector<std::string>{"uId", "tId"};
    server.addInterface({k.end, keys, "tId", [](testserver::RequestContext&) {
                           testserver::Reply won = testserver::Reply::ok();
                           won.extra["round"] = json::array({{{"a1", 2}, {"f0", 1}, {"f2", 30}, {"f3", 12}}});
                           return won;
                         }});
    server.setNextNoAnswer(k.end);
    ASSERT_TRUE(send(view, Request::End));
    ASSERT_TRUE(runUntil([&] { return server.heldCount() == 1; })) << k.kind;
    prompts.entries.clear();
    scenes.names.clear();
    reports = 0;
    view->taopao_btn->triggeredSignal.dispatch();
    ASSERT_EQ(prompts.texts(), std::vector<std::string>{FightSceneView::kFleeText});
    ASSERT_TRUE(tapPrompt(true));
    ASSERT_TRUE(runUntil([&] { return !battle(); })) << k.kind;
    EXPECT_EQ(scenes.names, std::vector<std::string>{k.back}) << k.kind;
    view.reset();
    server.releaseHeld();
    ASSERT_TRUE(runUntil(idle)) << k.kind;
    world.advance(0.5);
    EXPECT_EQ(scenes.names, std::vector<std::string>{k.back}) << k.kind << ": the late reply moved the player";
    EXPECT_EQ(prompts.entries.size(), 1u) << k.kind;
    EXPECT_FALSE(battle()) << k.kind;
    EXPECT_TRUE(popups.names.empty()) << k.kind;
  }
}

// A start answered with nothing to play would open a battle that never shows, under clouds that
// never part.
TEST_F(FightTurnFaults, AStartWithNoRoundToPlayEndsAsAnUnreadableReplyAndTheStageStartsAgain) {
  for (const auto& k : kinds()) {
    readyPlayer();
    prompts.entries.clear();
    scenes.names.clear();
    server.setNextAnswer(k.start, {{"result", 0}, {"data", json::object()}, {"round", json::array({{{"a1", 9}}})}});
    FightProxy::getInstance().startOneFight(fightOf(k));
    ASSERT_TRUE(runUntil([&] { return !prompts.entries.empty() && idle(); }, 300)) << k.kind;
    EXPECT_EQ(prompts.texts(), std::vector<std::string>{kReLoginText}) << k.kind;
    EXPECT_FALSE(GameConfig::getInstance().loadFight) << k.kind;
    EXPECT_TRUE(runUntil([&] { return !LoadingCloud::current() && !battle(); }, 120)) << k.kind << ": still covered";
    ASSERT_FALSE(scenes.names.empty()) << k.kind;
    EXPECT_EQ(scenes.names.back(), k.back) << k.kind;
    ASSERT_TRUE(tapPrompt(false)) << k.kind;
    expectUsable(k, "kind " + std::to_string(k.kind) + " without rounds");
  }
}

}  // namespace
}  // namespace dorvane
