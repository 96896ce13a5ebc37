// Every fight ends, whatever the server does, in-process against the local test server: a start
// of each of the ten kinds meets each fault (a garbage body, HTTP 500 with a success and an update
// block, a cut body, no answer until the time-out, a dropped connection, error ids of either range
// with and without a row), and each button of its prompt is tapped. Each time the clouds part, the
// fight-loading flag and its hook are clear, the player is back where he started (or where the
// tapped button leads), nothing of a failed reply is applied, the same start sends its request
// again and a hall request goes through.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/controller/BaseController.h"
#include "application/model/fight/FightHooks.h"
#include "engine/testing/TestDriver.h"
#include "tests/client/fight/FightFaultSupport.h"
#include "tests/client/fight/FightTestSupport.h"
#include "tests/client/net/NetTestSupport.h"
#include "tools/testserver/TestGameServer.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// One way the server answers the next request of an interface.
struct Fault {
  const char* label;
  std::function<void(testserver::TestGameServer&, const std::string&)> script;
  int eid = 0;  // the refusal's error id; 0 for an exchange that brought no answer
  bool timesOut = false;
  int ingotsAfter = kIngots;
};

std::vector<Fault> faults() {
  const std::string update = R"("data": {"user": {"money1": 999}}, "time": 1234)";
  return {
      {"a garbage body", [](auto& s, const std::string& n) { s.setNextRawAnswer(n, "ok<>", 200); }},
      {"HTTP 500 with a success and an update block",
       [=](auto& s, const std::string& n) { s.setNextRawAnswer(n, "{\"result\": 0, " + update + "}", 500); }},
      {"a cut body",
       [=](auto& s, const std::string& n) { s.setNextRawAnswer(n, "{\"result\": 0, " + update.substr(0, 24), 200); }},
      {"no answer until the time-out", [](auto& s, const std::string& n) { s.setNextNoAnswer(n); }, 0, true},
      {"a dropped connection", [](auto& s, const std::string& n) { s.setNextDrop(n); }},
      // A refusal's update block is applied, as every reply's is.
      {"an error id of 1000 or less with an update block",
       [](auto& s, const std::string& n) {
         s.setNextAnswer(n, {{"result", 998}, {"data", {{"user", {{"money1", 777}}}}}});
       },
       998, false, 777},
      {"the token error 990", [](auto& s, const std::string& n) { s.setNextAnswer(n, {{"result", 990}}); }, 990},
      {"an error id above 1000 with a row",
       [](auto& s, const std::string& n) { s.setNextAnswer(n, {{"result", 300003}}); }, 300003},
      {"an error id above 1000 without a row",
       [](auto& s, const std::string& n) { s.setNextAnswer(n, {{"result", 123456}}); }, 123456},
  };
}

// A fight kind as a screen starts it: its start interface, its start data and the screen its
// failed start leads back to (none: the starting screen simply stays).
struct KindCase {
  int kind;
  int startType;
  const char* interface;
  json data;
  std::vector<std::string> back;
};

std::vector<KindCase> kinds() {
  return {
      {1, 1, "initPve", {{"pid", 810101}, {"plevel", 1}}, {"scenes_bright_view"}},
      {2, 1, "initFreePvp", {{"rivalId", 80011}}, {"scenes_athletics_view"}},
      {3, 2, "fightRankPvp", {{"rivalId", 80011}, {"rivalRank", 3}}, {"scenes_pvp_rank_view"}},
      {4, 2, "showRankInfo", {{"infoId", 1}}, {"scenes_athletics_view"}},
      {5, 2, "fightBandit", {{"banditId", 1}, {"type", 1}}, {}},
      {6, 2, "fightRobPvp", {{"rivalId", 80011}}, {"scenes_athletics_view"}},
      {7, 2, "fightMonster", {{"instanceId", 1}, {"groupId", 1}, {"pointId", 810101}}, {}},
      {8, 2, "showExpressInfo", {{"infoId", 1}}, {"scenes_athletics_view"}},
      {9, 2, "tutorialFightShow", nullptr, {"scenes_main_view"}},
      {10, 1, "initTollgate", {{"level", 3}}, {"scenes_pata_view"}},
  };
}

// The prompt a failed start shows: the rank challenge words every refusal from the error table
// and never asks for a new login; everywhere else an id up to 1000 asks for one.
std::string promptOf(int kind, const Fault& f) {
  if (f.eid == 0) return kReLoginText;
  if (f.eid == 300003) return "查找好友名字不能为空";
  if (f.eid > 1000) return "请求失败（" + std::to_string(f.eid) + "）";
  if (kind == 3) return f.eid == 990 ? "用户tid验证错误" : "请求校验失败";
  return kReLoginText;
}

class FightFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    resetLink();
    resetFight();
    loadFightTables();
    connectFightHooks();
    auto& config = GameConfig::getInstance();
    server.setSigningKey(config.CLIENT_KEY);
    addHallProbe(server);
    ASSERT_TRUE(server.start(0)) << server.lastError();
    json paths = {{"hallProbe", "hallProbe"}};
    for (const auto& k : kinds()) paths[k.interface] = k.interface;
    for (const char* turn : {"fightPve", "fightAutoPve", "fightEndPve", "fightFreePvp", "fightFreeAutoPvp",
                             "fightFreeEndPvp", "fightTollgate", "fightAutoTollgate", "fightEndTollgate"})
      paths[turn] = turn;
    config.setHttpInterface(paths);
    readyPlayer();
  }
  void TearDown() override { endFaultTest(server); }

  // The veteran in the game, as after a login (the re-login box's OK forgets him).
  void readyPlayer() {
    signInVeteran(server);
    auto& model = AppModelList::getInstance().cdataModel();
    model.userObject = UserObject::makePlayerRecord(json{{"uId", kVeteranId}, {"level", 15}});
    model.userObject->money1 = kIngots;
    model.teamListNum = 1;
  }
  static FightTypeObject fightOf(const KindCase& k) {
    FightTypeObject f;
    f.type = k.kind;
    f.startType = k.startType;
    if (!k.data.is_null()) f.data = Payload(k.data);
    return f;
  }
  static bool idle() { return linkIdle(); }
  static bool cloudsGone() {
    auto cloud = LoadingCloud::current();
    return !cloud || cloud->state() == LoadingCloud::Idle;
  }
  bool runUntil(const std::function<bool()>& condition, int maxFrames = 600) {
    return driver.runUntil(condition, maxFrames, 10.0);
  }
  // Starts the kind and waits for its request to end in a prompt.
  bool startAndFail(const KindCase& k, const Fault& f, const std::string& label) {
    prompts.entries.clear();
    scenes.names.clear();
    f.script(server, k.interface);
    const std::size_t sent = server.requestCount(k.interface);
    FightProxy::getInstance().startOneFight(fightOf(k));
    if (f.timesOut) {
      if (!runUntil([&] { return server.heldCount() == 1; })) return false;
      driver.runFrames(31 * 60);
    }
    const bool ended = runUntil([&] { return !prompts.entries.empty() && idle(); });
    EXPECT_EQ(server.requestCount(k.interface), sent + 1) << label;
    if (f.timesOut) server.releaseHeld();
    return ended;
  }
  // The start is sent again and a hall request goes through afterwards.
  void expectUsable(const KindCase& k, const std::string& label) {
    readyPlayer();
    const std::size_t sent = server.requestCount(k.interface);
    server.setNextAnswer(k.interface, {{"result", 123456}});
    FightProxy::getInstance().startOneFight(fightOf(k));
    EXPECT_TRUE(runUntil([&] { return server.requestCount(k.interface) == sent + 1 && idle(); }))
        << label << ": the start was not sent again";
    EXPECT_TRUE(runUntil(cloudsGone, 120)) << label;
    auto done = std::make_shared<int>(0);
    std::make_shared<HallProbe>(done)->start(Payload());
    EXPECT_TRUE(runUntil([&] { return *done == 1; })) << label << ": the hall request did not go through";
  }

  engine::TestDriver driver;
  FileRoots roots;
  testserver::TestGameServer server{testserver::TestGameServer::sourceDataDir()};
  bool heldRun = (driver.setHeldExchanges([this] { return server.heldCount(); }), true);
  PromptLog prompts;
  ScreenLog scenes{GameSignals::scenesViewSignal};
};

TEST_F(FightFaults, AFailedStartOfEveryKindPartsTheCloudsAndLeavesThePlayerWhereHeStartedWhicheverButtonHeTaps) {
  for (const auto& k : kinds()) {
    for (const auto& f : faults()) {
      const std::string text = promptOf(k.kind, f);
      const bool twoButtons = text == kReLoginText;
      const bool okLogsOut = twoButtons || f.eid == 990;
      for (const bool tapOk : twoButtons ? std::vector<bool>{true, false} : std::vector<bool>{true}) {
        const std::string label = "kind " + std::to_string(k.kind) + ", " + f.label + (tapOk ? ", OK" : ", 取消");
        readyPlayer();
        ASSERT_TRUE(startAndFail(k, f, label)) << label;
        ASSERT_EQ(prompts.texts(), std::vector<std::string>{text}) << label;
        EXPECT_EQ(prompts.entries[0].type, twoButtons ? "okno" : "ok") << label;
        // Called off under the box, before any button.
        EXPECT_FALSE(GameConfig::getInstance().loadFight) << label;
        EXPECT_FALSE(GameConfig::getInstance().loadFightErrorFun) << label;
        EXPECT_EQ(scenes.names, k.back) << label;
        EXPECT_EQ(AppModelList::getInstance().cdataModel().userObject->money1, f.ingotsAfter) << label;

        if (tapOk) prompts.entries[0].record->callOk();
        else prompts.entries[0].record->callNo();
        EXPECT_TRUE(runUntil(cloudsGone, 120)) << label << ": the clouds stayed";
        std::vector<std::string> expected = k.back;
        if (tapOk && okLogsOut) expected.push_back("scenes_login_view");
        EXPECT_EQ(scenes.names, expected) << label;
        EXPECT_FALSE(GameConfig::getInstance().loadFight) << label;

        expectUsable(k, label);
        if (HasFatalFailure()) return;
      }
    }
  }
}

// A wanted monster's fight start must bring its fight as an object; anything else cannot be
// played and is called off as a failed connection.
TEST_F(FightFaults, AWantedFightWhoseSuccessBringsNoFightIsCalledOff) {
  const KindCase wanted = kinds()[6];
  ASSERT_EQ(wanted.kind, 7);
  const json replies[] = {
      {{"result", 0}, {"data", "x"}},
      {{"result", 0}, {"data", {1, 2}}},
      {{"result", 0}},
  };
  for (const auto& reply : replies) {
    const std::string label = reply.dump();
    readyPlayer();
    prompts.entries.clear();
    scenes.names.clear();
    server.setNextAnswer(wanted.interface, reply);
    FightProxy::getInstance().startOneFight(fightOf(wanted));
    ASSERT_TRUE(runUntil([&] { return !prompts.entries.empty() && idle(); })) << label;
    EXPECT_EQ(prompts.texts(), std::vector<std::string>{kReLoginText}) << label;
    EXPECT_FALSE(GameConfig::getInstance().loadFight) << label;
    EXPECT_FALSE(GameConfig::getInstance().loadFightErrorFun) << label;
    EXPECT_TRUE(runUntil(cloudsGone, 120)) << label << ": the clouds stayed";
    EXPECT_TRUE(scenes.names.empty()) << label;
    prompts.entries[0].record->callNo();
    EXPECT_TRUE(scenes.names.empty()) << label;
    expectUsable(wanted, label);
    if (HasFatalFailure()) return;
  }
}

// A bandit fight's success must bring its outcome as an object; anything else cannot be played
// and is called off as a failed connection, with or without the bandit's row on screen.
TEST_F(FightFaults, ABanditFightWhoseSuccessBringsNoOutcomeIsCalledOffAndTheBanditKeepsItsRecord) {
  const KindCase bandits = kinds()[4];
  ASSERT_EQ(bandits.kind, 5);
  const json replies[] = {
      {{"result", 0}, {"data", "x"}},
      {{"result", 0}, {"data", {1, 2}}},
      {{"result", 0}},
  };
  const json row = {{"banditId", 1}, {"currHp", 40}, {"leftTime", 300}, {"state", 0}};
  for (const bool withRow : {false, true}) {
    for (const auto& reply : replies) {
      const std::string label = reply.dump() + (withRow ? ", the bandit's row on screen" : ", no row");
      readyPlayer();
      prompts.entries.clear();
      scenes.names.clear();
      auto bandit = std::make_shared<json>(row);
      FightTypeObject fight = fightOf(bandits);
      if (withRow) fight.data->withAny("data", Payload().withAny("bandit", bandit));
      server.setNextAnswer(bandits.interface, reply);
      FightProxy::getInstance().startOneFight(fight);
      ASSERT_TRUE(runUntil([&] { return !prompts.entries.empty() && idle(); })) << label;
      EXPECT_EQ(prompts.texts(), std::vector<std::string>{kReLoginText}) << label;
      EXPECT_FALSE(GameConfig::getInstance().loadFight) << label;
      EXPECT_FALSE(GameConfig::getInstance().loadFightErrorFun) << label;
      EXPECT_TRUE(runUntil(cloudsGone, 120)) << label << ": the clouds stayed";
      EXPECT_TRUE(scenes.names.empty()) << label;
      EXPECT_EQ(*bandit, row) << label;

      prompts.entries[0].record->callNo();
      EXPECT_TRUE(scenes.names.empty()) << label;
      expectUsable(bandits, label);
      if (HasFatalFailure()) return;
    }
  }
}

}  // namespace
}  // namespace dorvane
