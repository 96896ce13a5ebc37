// The request framework against the local test server in-process: the order of one exchange
// (time, update block, result), the error routes, one request at a time with the client's own
// requests waiting their turn, the time-out, transport failures and the wire form of the body.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "application/GameConfig.h"
#include "application/controller/BaseController.h"
#include "application/controller/ErrorController.h"
#include "application/controller/resources/ChangeController.h"
#include "application/controller/result/express/FightShowBiaoInfoController.h"
#include "application/controller/result/pvp/FightShowRankInfoController.h"
#include "application/controller/result/team/TeamRemoveCardController.h"
#include "application/controller/result/team/UserStrengBreakController.h"
#include "application/controller/result/team/UserStrengPreviewOrFruitController.h"
#include "application/model/AppModelList.h"
#include "application/utils/StaticFunctionClass.h"
#include "engine/testing/TestDriver.h"
#include "system/event/GameEvent.h"
#include "system/manager/SysTimeEventManager.h"
#include "tests/client/net/NetTestSupport.h"
#include "tools/testserver/TestGameServer.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// A fixed clock for the server, so the time taken over from a reply can be compared exactly and
// the new marks of the server list do not change with the day of the run.
constexpr std::int64_t kServerTime = 1700000000;
// A signing key of this suite's own, set on both sides.
constexpr const char* kSigningKey = "0123456789abcdef0123456789abcdef";

// What a probe request saw, kept apart from the request object, which goes when its exchange ends.
struct ProbeRecord {
  int successes = 0;
  json payload;
  // The silver in the model at the moment the success handler ran, which shows whether the update
  // came first. It stays -1 if no handler ran or there was no user object.
  int silverSeenBySuccess = -1;
  int errors = 0;
  json error;
  int overtimes = 0;
  // Runs inside the success callback after the counts are taken, so a hook that throws still
  // leaves successes at 1.
  std::function<void()> afterSuccess;
  std::function<void()> afterError;
};

struct ProbeOptions {
  std::string name = "linkProbe";
  // When false, the probe passes an empty error function and the framework's default error route
  // handles the error.
  bool ownError = false;
  // The fight form is chosen before the overtime form, so overtime has no effect when both are
  // set.
  bool fight = false;
  bool loading = true;
  bool overtime = false;
  bool automatic = false;
  // Further body fields.
  json extra = json::object();
  // The order here is the order of signing, and it must match the field list the interface was
  // registered with on the server.
  std::vector<std::string> keyFields = {"uid", "tid", "note"};
};

// A request built as a game request is: uid, tid and a note, signed in that order.
class ProbeController : public BaseController {
 public:
  ProbeController(std::shared_ptr<ProbeRecord> record, ProbeOptions options)
      : record_(std::move(record)), options_(std::move(options)) {
    // Marks the request as the client's own: when the link is busy it waits its turn without a
    // prompt, where a player's second request is refused.
    setAutomatic(options_.automatic);
  }

  void start(const Payload& data) override {
    beginSend();
    const auto& model = AppModelList::getInstance().cdataModel();
    sendObject["uid"] = model.userObject ? model.userObject->uId : 0;
    sendObject["tid"] = GameConfig::getInstance().tid;
    sendObject["note"] = data.hasPlain("note") ? data.value("note") : json("probe");
    // Extra fields are written after the three standard ones, so one with the same name would
    // replace it, and before addKey, so they can be signed.
    for (auto it = options_.extra.begin(); it != options_.extra.end(); ++it) sendObject[it.key()] = it.value();
    addKey(options_.keyFields);
    // The callback holds the record and not the request object. A strong reference to the request
    // from its own callback could keep it alive after the exchange and would spoil the lifetime
    // checks.
    auto result = [record = record_](const json& payload) {
      ++record->successes;
      record->payload = payload;
      const auto& user = AppModelList::getInstance().cdataModel().userObject;
      record->silverSeenBySuccess = user ? user->money2 : -1;
      if (record->afterSuccess) record->afterSuccess();
    };
    ErrorFun error;
    if (options_.ownError) {
      error = [record = record_](const json& e) {
        ++record->errors;
        record->error = e;
        if (record->afterError) record->afterError();
      };
    }
    if (options_.fight) {
      // The fight form takes no spinner flag, so options_.loading has no effect on this path.
      requestFight(options_.name, result, error);
    } else if (options_.overtime) {
      // The time-out callback is handed straight to call(), so the path is looked up here. Without
      // a path nothing is sent and none of the callbacks is called.
      auto path = interfacePath(options_.name);
      if (!path) return;
      call(*path, result, sendObject, error, [record = record_] { ++record->overtimes; }, options_.loading);
    } else {
      request(options_.name, result, error, options_.loading);
    }
  }

 private:
  std::shared_ptr<ProbeRecord> record_;
  ProbeOptions options_;
};

// Starts a probe the way a proxy does: a new request object, started and let go.
std::shared_ptr<ProbeRecord> sendProbe(ProbeOptions options = {}, Payload data = Payload()) {
  auto record = std::make_shared<ProbeRecord>();
  // The only strong reference ends with this statement, so from here on the exchange alone keeps
  // the request alive. Tests may still set hooks on the returned record, because the reply is
  // handled only once the driver runs frames.
  std::make_shared<ProbeController>(record, std::move(options))->start(data);
  return record;
}

// Both parts are needed: with the flag alone, a request still waiting behind the one that just
// ended would be overlooked.
bool idle() { return !GameConfig::getInstance().isRequestServer && ConnectionQueue::getInstance().waitingCount() == 0; }

class RequestFramework : public ::testing::Test {
 protected:
  void SetUp() override {
    owners = &resetLink();
    server.setTime(kServerTime);
    server.setSigningKey(kSigningKey);
    // The standard answer sets the silver to 500 and returns the note, so a test can check the
    // model update and the payload apart from each other.
    server.addInterface({"linkProbe", {"uid", "tid", "note"}, "", [](testserver::RequestContext& ctx) {
                           return testserver::Reply::ok({{"user", {{"money2", 500}}}, {"echo", ctx.body["note"]}});
                         }});
    server.addInterface({"linkAuto", {"uid", "tid", "note"}, "",
                         [](testserver::RequestContext&) { return testserver::Reply::ok({{"auto", true}}); }});
    server.addInterface({"linkBody", {"uid", "tid", "note", "ids", "obj", "none", "flag", "n", "missing"}, "",
                         [](testserver::RequestContext&) { return testserver::Reply::ok(); }});
    // The server must be running before its base address is read below. A failed start ends SetUp
    // here with the server's own error text.
    ASSERT_TRUE(server.start(0)) << server.lastError();
    auto& config = GameConfig::getInstance();
    config.apiMainPath = server.baseUrl();
    config.apiLoginPath = server.baseUrl();
    config.CLIENT_KEY = kSigningKey;
    // The name emptyPath is known but has no path, while noSuchInterface is left out altogether,
    // which gives the two ways an interface can lack a path.
    config.setHttpInterface({{"linkProbe", "linkProbe"},
                             {"version", "version"},
                             {"linkAuto", "linkAuto"},
                             {"linkBody", "linkBody"},
                             {"login", "login"},
                             {"emptyPath", ""}});
    // Cleared so that a time found here later can only have come from a reply of this test.
    SysTimeEventManager::getInstance().systimeNum = 0;
  }
  void TearDown() override {
    // The queue is a singleton and would carry an open exchange into the next test, so it is
    // emptied while the server is still there.
    ConnectionQueue::getInstance().cancelAll();
    server.stop();
  }

  bool runUntil(const std::function<bool()>& condition, int maxFrames = 600) {
    // Returns false when the condition has not come true within maxFrames. With a condition that
    // is always false it simply lets that many frames pass, which the tests use to show that
    // nothing more arrives.
    return driver.runUntil(condition, maxFrames, 10.0);
  }
  // Until the exchange has ended, whatever its outcome.
  bool runUntilIdle() { return runUntil(idle); }
  // Lets the held request go and waits, in real time, until the server has taken it up again,
  // so that the next held request is counted alone. The client need not run for it.
  bool releaseHeld() {
    server.releaseHeld();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server.heldCount() > 0) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  engine::TestDriver driver;
  FileRoots roots;
  testserver::TestGameServer server{testserver::TestGameServer::sourceDataDir()};
  // A request the server holds on purpose lets the clock run, so that its time-out can fire.
  bool heldRun = (driver.setHeldExchanges([this] { return server.heldCount(); }), true);
  // Both logs subscribe when the fixture is built, so each test starts with its own empty counts.
  // Tests that loop over cases clear the prompts or compare differences, because the counts run on
  // from case to case.
  PromptLog prompts;
  SpinnerLog spinner;
  UpdateOwners* owners = nullptr;
};

TEST_F(RequestFramework, TheUpdateBlockReachesTheModelBeforeTheSuccessHandler) {
  // Differs from the 500 in the reply, so a 500 seen inside the handler proves that the update
  // block was applied before it.
  AppModelList::getInstance().cdataModel().userObject->money2 = 20;
  auto probe = sendProbe();
  // Checked before any frame has run: the spinner goes up during the send itself, not when the
  // exchange reaches the server.
  EXPECT_EQ(spinner.shows, 1);
  ASSERT_TRUE(runUntil([&] { return probe->successes == 1; }));
  EXPECT_EQ(probe->silverSeenBySuccess, 500);
  EXPECT_EQ(probe->payload["echo"], "probe");
  // The update block is applied but not taken out of the payload, so a handler can still read it.
  EXPECT_EQ(probe->payload["user"]["money2"], 500);
  EXPECT_EQ(SysTimeEventManager::getInstance().systimeNum, kServerTime);
  EXPECT_EQ(spinner.hides, 1);
  EXPECT_TRUE(prompts.entries.empty());
  EXPECT_FALSE(GameConfig::getInstance().isRequestServer);
}

TEST_F(RequestFramework, AnErrorReplyUpdatesTheModelThenShowsTheErrorText) {
  // Replaces only the next answer of this interface. The data block arrives with an error id, and
  // its 700 must still reach the model.
  server.setNextAnswer("linkProbe", {{"result", 300003}, {"data", {{"user", {{"money2", 700}}}}}});
  auto probe = sendProbe();
  ASSERT_TRUE(runUntil([&] { return !prompts.entries.empty(); }));
  EXPECT_EQ(AppModelList::getInstance().cdataModel().userObject->money2, 700);
  ASSERT_EQ(prompts.texts(), std::vector<std::string>{"查找好友名字不能为空"});
  EXPECT_EQ(prompts.entries[0].type, "ok");
  EXPECT_EQ(prompts.entries[0].uitype, 1);
  EXPECT_EQ(probe->successes, 0);
  EXPECT_EQ(spinner.hides, 1);
}

TEST_F(RequestFramework, OnlyZeroAndNegativeWholeNumbersAreSuccesses) {
  struct Case {
    const char* label;
    json reply;
    bool success;
    json payload;  // success: what the handler receives; error: the eid
  };
  // Two cases mark the border: -1.0 is a double with a whole value and counts as success, while
  // -2147483649 is one below the lowest 32-bit integer, -2147483648, and counts as an error
  // although it is a negative whole number.
  const Case cases[] = {
      {"-1 without data", {{"result", -1}}, true, nullptr},
      {"0 with data", {{"result", 0}, {"data", {{"k", 1}}}}, true, {{"k", 1}}},
      {"-1.0", json::parse(R"({"result": -1.0})"), true, nullptr},
      {"the text 5", {{"result", "5"}}, false, "5"},
      {"the text 0", {{"result", "0"}}, false, "0"},
      {"a fraction", {{"result", 1.5}}, false, 1.5},
      {"a negative fraction", {{"result", -0.5}}, false, -0.5},
      {"a list", {{"result", {100001, 100002}}}, false, {100001, 100002}},
      {"a truth value", {{"result", true}}, false, true},
      {"null", {{"result", nullptr}}, false, nullptr},
      {"below 32 bits", {{"result", -2147483649LL}}, false, -2147483649LL},
      {"an id", {{"result", 100005}}, false, 100005},
  };
  for (const auto& c : cases) {
    server.setNextAnswer("linkProbe", c.reply);
    ProbeOptions options;
    // With its own handler the probe sees the raw eid, which the default route would turn into a
    // prompt.
    options.ownError = true;
    auto probe = sendProbe(options);
    ASSERT_TRUE(runUntil([&] { return probe->successes + probe->errors > 0; })) << c.label;
    if (c.success) {
      EXPECT_EQ(probe->successes, 1) << c.label;
      // A success without data hands the callback null, not an empty object.
      EXPECT_EQ(probe->payload, c.payload) << c.label;
    } else {
      EXPECT_EQ(probe->errors, 1) << c.label;
      // The eid keeps the type it had in the reply: the text "5" stays a text, 1.5 stays a
      // fraction and a list stays a list.
      EXPECT_EQ(probe->error, json({{"eid", c.payload}})) << c.label;
    }
  }
  // The request's own handler decides: nothing is shown.
  EXPECT_TRUE(prompts.entries.empty());
  EXPECT_EQ(spinner.hides, spinner.shows);
}

TEST_F(RequestFramework, TheDefaultRouteAsksForANewLoginUpTo1000AndShowsTheErrorTextAbove) {
  struct Case {
    json result;
    const char* shown;  // null: no prompt
  };
  // 990 and 998 have rows in the error table, yet this route shows the re-login text for them. A
  // text that is no number and a fraction go the same way, a list of one id is read as that id,
  // and an id above 1000 without a row appears as its number.
  const Case cases[] = {
      {990, kReLoginText},
      {998, kReLoginText},
      {500, kReLoginText},
      {"abc", kReLoginText},
      {1.5, kReLoginText},
      {100005, "用户名或密码不正确"},
      {json::array({100005}), "用户名或密码不正确"},
      {123456, "请求失败（123456）"},  // no row in the error table
  };
  for (const auto& c : cases) {
    prompts.entries.clear();
    server.setNextAnswer("linkProbe", {{"result", c.result}});
    auto probe = sendProbe();
    ASSERT_TRUE(runUntilIdle()) << c.result;
    EXPECT_EQ(probe->successes, 0);
    if (!c.shown) {
      EXPECT_TRUE(prompts.entries.empty()) << c.result;
      continue;
    }
    ASSERT_EQ(prompts.entries.size(), 1u) << c.result;
    EXPECT_EQ(prompts.entries[0].content, c.shown) << c.result;
    // The conversion to std::string makes this a comparison of texts; two plain char pointers
    // would be compared by address.
    EXPECT_EQ(prompts.entries[0].type, std::string(c.shown) == kReLoginText ? "okno" : "ok") << c.result;
  }
}

TEST_F(RequestFramework, AKeyComputedWithAWrongSigningKeyGets998AndTheReLoginPrompt) {
  // Only the client's key changes. The server goes on checking with the key from SetUp, so the two
  // signatures of the same fields differ.
  GameConfig::getInstance().CLIENT_KEY = "ffffffffffffffffffffffffffffffff";
  auto probe = sendProbe();
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(probe->successes, 0);
  ASSERT_EQ(prompts.texts(), std::vector<std::string>{kReLoginText});
  EXPECT_EQ(prompts.entries[0].type, "okno");

  // The same request with the right key is accepted.
  GameConfig::getInstance().CLIENT_KEY = kSigningKey;
  auto accepted = sendProbe();
  ASSERT_TRUE(runUntil([&] { return accepted->successes == 1; }));
}

TEST_F(RequestFramework, TheReLoginPromptsOkReturnsToTheLoginHost) {
  auto& config = GameConfig::getInstance();
  // Set apart from the test server's address, so the change of apiMainPath after OK can be seen.
  // Nothing is sent there in this test.
  config.apiLoginPath = "http://127.0.0.1:1/login/";
  server.setNextAnswer("linkProbe", {{"result", 990}});
  sendProbe();
  ASSERT_TRUE(runUntil([&] { return !prompts.entries.empty(); }));
  std::vector<std::string> scenes;
  // The listener is added after the prompt has appeared and before OK runs, so the list holds just
  // the scene that OK opens.
  auto c = GameSignals::scenesViewSignal.add([&](const Payload& p) { scenes.push_back(p.name()); });
  ASSERT_TRUE(prompts.entries[0].record->okFun);
  prompts.entries[0].record->okFun();
  EXPECT_EQ(config.apiMainPath, "http://127.0.0.1:1/login/");
  EXPECT_EQ(scenes, std::vector<std::string>{"scenes_login_view"});
}

// A request of the game's own login interface, signed over name and password.
class LoginProbe : public BaseController {
 public:
  explicit LoginProbe(std::shared_ptr<ProbeRecord> record) : record_(std::move(record)) {}
  void start(const Payload& data) override {
    beginSend();
    sendObject["name"] = data.value("name");
    sendObject["pwd"] = data.value("pwd");
    // Only name and pwd are signed, in that order. This body carries no uid, tid or note, unlike
    // the one of the probe above.
    addKey({"name", "pwd"});
    // No error function is given, so a refused login would take the default error route and show
    // as a prompt.
    request("login", [record = record_](const json& d) {
      ++record->successes;
      record->payload = d;
    });
  }

 private:
  std::shared_ptr<ProbeRecord> record_;
};

TEST_F(RequestFramework, TheServersOwnLoginAcceptsTheKeyAndItsServerListReachesTheProxy) {
  auto record = std::make_shared<ProbeRecord>();
  std::make_shared<LoginProbe>(record)->start(Payload().with("name", "tester01").with("pwd", "secret01"));
  ASSERT_TRUE(runUntil([&] { return record->successes == 1; }));
  EXPECT_EQ(record->payload["accId"], 1001);
  // The areas of the reply, largest order first, each with its new mark on the reply's clock.
  const auto& list = ServerProxy::getInstance().getServerList();
  using Row = std::tuple<int, bool, bool>;  // id, new, under maintenance
  std::vector<Row> shown;
  for (const auto& s : list) {
    shown.emplace_back(s->sId, ServerProxy::getInstance().isOutTime(s->cTime), s->underMaintenance());
  }
  // The list follows the order value of the areas and not their ids, so 8002 comes before 8001.
  // Only 8002 is new by the reply's time, and only 8003 is under maintenance.
  EXPECT_EQ(shown, (std::vector<Row>{{8002, true, false}, {8001, false, false}, {8003, false, true}}));
  // The area points back to the test server, so a client that enters it stays on this machine.
  EXPECT_EQ(list[0]->sIP, server.baseUrl());
  // The chat endpoint of the area is the test server's own chat socket.
  EXPECT_EQ(list[0]->sHost, "127.0.0.1;" + std::to_string(server.chat().port()));
}

TEST_F(RequestFramework, ASecondTapInOneFrameIsRefusedAndTheClientsOwnRequestWaits) {
  // A start value that cannot pass for the expected 0, so the check below fails if the hook never
  // ran.
  std::size_t autoSentBeforeFirstEnded = 99;
  auto first = sendProbe();
  // Read inside the first request's success handler: even then the waiting request must not have
  // gone out, since it starts only when the first exchange has ended.
  first->afterSuccess = [&] { autoSentBeforeFirstEnded = server.requestCount("linkAuto"); };
  auto second = sendProbe();
  ProbeOptions automatic;
  automatic.name = "linkAuto";
  automatic.automatic = true;
  auto own = sendProbe(automatic);

  // One prompt for three sends: the second tap is refused on the spot, and the client's own
  // request joins the queue without a word.
  ASSERT_EQ(prompts.texts(), std::vector<std::string>{kBusyText});
  EXPECT_EQ(prompts.entries[0].type, "ok");
  EXPECT_EQ(ConnectionQueue::getInstance().waitingCount(), 1u);
  ASSERT_TRUE(runUntil([&] { return own->successes == 1; }));
  EXPECT_EQ(first->successes, 1);
  EXPECT_EQ(autoSentBeforeFirstEnded, 0u);
  EXPECT_EQ(own->payload["auto"], true);
  // Another 30 frames give a wrongly kept second tap the time to go out before its counts are
  // checked.
  runUntil([] { return false; }, 30);
  EXPECT_EQ(second->successes + second->errors, 0);
  EXPECT_EQ(server.requestCount("linkProbe"), 1u);
  EXPECT_EQ(prompts.entries.size(), 1u);
}

TEST_F(RequestFramework, APlayersRequestWaitsWithoutAPromptBehindTheClientsOwn) {
  ProbeOptions automatic;
  automatic.name = "linkAuto";
  automatic.automatic = true;
  // The client's own request takes the link first. The first tap then waits behind it, and the
  // second tap is refused because a player's request is already pending.
  auto own = sendProbe(automatic);
  auto tap = sendProbe();
  auto secondTap = sendProbe();
  // Only the second tap meets the player's own request, waiting: it alone is refused.
  EXPECT_EQ(prompts.texts(), std::vector<std::string>{kBusyText});
  ASSERT_TRUE(runUntil([&] { return tap->successes == 1; }));
  EXPECT_EQ(own->successes, 1);
  // The server's log shows the order of arrival, which the success counts alone could not prove.
  const auto log = server.requests();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].name, "linkAuto");
  EXPECT_EQ(log[1].name, "linkProbe");
  EXPECT_EQ(secondTap->successes, 0);
}

TEST_F(RequestFramework, TheStartUpVersionRequestWaitsForAPlayersRequestInFlight) {
  // The server takes the next request and holds its reply, which keeps the link busy until
  // releaseHeld().
  server.setNextNoAnswer("linkProbe");
  auto tap = sendProbe();
  ASSERT_TRUE(runUntil([&] { return server.heldCount() == 1; }));
  json tables;
  bool completed = false;
  ChangeController::getInstance().start(
      Payload()
          .with("version", "1.0.0")
          .withAny("completeFun", std::function<void(const json&)>([&](const json& urlArr) {
                     tables = urlArr;
                     completed = true;
                   })));
  // No busy prompt: the version request counts as the client's own and waits although a player's
  // request is out.
  EXPECT_TRUE(prompts.entries.empty());
  runUntil([] { return false; }, 20);
  // After 20 frames the server has still not seen the version request, so it really is waiting and
  // not merely unanswered.
  EXPECT_EQ(server.requestCount("version"), 0u);
  server.releaseHeld();
  ASSERT_TRUE(runUntil([&] { return completed; }));
  EXPECT_EQ(tap->successes, 1);
  // The callback receives the urlArr of the reply unchanged. The next check rules out that two
  // empty values were compared.
  EXPECT_EQ(tables, server.fixture("version")["urlArr"]);
  EXPECT_FALSE(tables.empty());
  EXPECT_TRUE(prompts.entries.empty());
}

TEST_F(RequestFramework, WaitingRequestsAreDroppedAtLogout) {
  server.setNextNoAnswer("linkProbe");
  sendProbe();
  ProbeOptions automatic;
  automatic.name = "linkAuto";
  automatic.automatic = true;
  auto own = sendProbe(automatic);
  ASSERT_EQ(ConnectionQueue::getInstance().waitingCount(), 1u);
  // Logging out only once the server holds the first request covers the case where the queue has
  // one exchange in flight and one waiting.
  ASSERT_TRUE(runUntil([&] { return server.heldCount() == 1; }));
  AppModelList::getInstance().cdataModel().bowOut();
  EXPECT_EQ(ConnectionQueue::getInstance().waitingCount(), 0u);
  server.releaseHeld();
  ASSERT_TRUE(runUntilIdle());
  // After the link is idle, 30 more frames would let a request that had survived the logout reach
  // the server.
  runUntil([] { return false; }, 30);
  EXPECT_EQ(server.requestCount("linkAuto"), 0u);
  EXPECT_EQ(own->successes, 0);
}

// A purchase still out when the player logs out: its reply belongs to the old account and must not
// land on the next one, and the next login must not meet the busy prompt.
TEST_F(RequestFramework, ALogoutEndsTheRequestInFlightSoTheNextLoginGoesOutAtOnceAndTheOldReplyIsNeverRead) {
  struct Case {
    const char* label;
    std::function<void(PromptLog&)> logOut;
  };
  // A logout can come straight from the model or through OK on the re-login prompt. Both have to
  // call off the exchange in flight.
  const Case cases[] = {
      {"the model's logout", [](PromptLog&) { AppModelList::getInstance().cdataModel().bowOut(); }},
      {"the re-login prompt's OK",
       [](PromptLog& shown) {
         StaticFunctionClass::showLogin();
         ASSERT_FALSE(shown.entries.empty());
         shown.entries.back().record->callOk();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto& config = GameConfig::getInstance();
    config.isStartGame = true;
    config.apiMainPath = server.baseUrl();
    AppModelList::getInstance().cdataModel().userObject->money2 = 20;
    prompts.entries.clear();
    // The spinner counts run on from one case to the next, so each case compares against the
    // values at its start.
    const int shown = spinner.shows;
    const int hidden = spinner.hides;
    server.setNextNoAnswer("linkProbe");
    auto purchase = sendProbe();
    ASSERT_TRUE(runUntil([&] { return server.heldCount() == 1; }));

    c.logOut(prompts);
    // No frame has run since the logout: the busy flag and the spinner must be cleared within the
    // call, or a login sent right after it would meet the busy prompt.
    EXPECT_FALSE(config.isRequestServer);
    EXPECT_EQ(spinner.shows - shown, 1);
    EXPECT_EQ(spinner.hides - hidden, 1);

    // The second case logs out through a prompt, which must not be counted against the login
    // below.
    prompts.entries.clear();
    auto login = std::make_shared<ProbeRecord>();
    std::make_shared<LoginProbe>(login)->start(Payload().with("name", "tester01").with("pwd", "secret01"));
    EXPECT_EQ(ConnectionQueue::getInstance().waitingCount(), 0u);
    ASSERT_TRUE(runUntil([&] { return login->successes == 1; }));
    EXPECT_TRUE(prompts.entries.empty());
    // Read after the login's reply has been applied, so anything that reply writes belongs to the
    // baseline the late purchase reply must leave alone.
    const int silverOfTheNewLogin = AppModelList::getInstance().cdataModel().userObject->money2;

    // The release has to be complete before the next case, which waits for a held count of exactly
    // 1.
    ASSERT_TRUE(releaseHeld());
    runUntil([] { return false; }, 30);
    EXPECT_EQ(purchase->successes + purchase->errors, 0);
    EXPECT_EQ(AppModelList::getInstance().cdataModel().userObject->money2, silverOfTheNewLogin);
    EXPECT_TRUE(prompts.entries.empty());
    EXPECT_EQ(spinner.hides, spinner.shows);
  }
}

// A callback that trips over a success reply must not leave the player waiting for good: it is
// a failed connection, though the update block, applied before it ran, stays.
TEST_F(RequestFramework, ASuccessCallbackThatThrowsTakesTheFailedConnectionRouteAndTheUpdateStays) {
  struct Case {
    const char* label;
    bool inGame;
    bool ownError;
    const char* prompt;  // null: none
  };
  // Being in the game decides first and leads to the re-login prompt. Before the game, an error
  // callback takes the failure silently, and without one the retry text is shown.
  const Case cases[] = {
      {"in the game", true, false, kReLoginText},
      {"before the game, with an error callback", false, true, nullptr},
      {"before the game, without one", false, false, BaseController::kRetryText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    GameConfig::getInstance().isStartGame = c.inGame;
    AppModelList::getInstance().cdataModel().userObject->money2 = 20;
    prompts.entries.clear();
    auto record = std::make_shared<ProbeRecord>();
    // The throw comes after the record has counted the success, so successes is 1 in every case
    // although the exchange ends as a failure.
    record->afterSuccess = [] { throw std::runtime_error("a reply the callback cannot read"); };
    ProbeOptions options;
    options.ownError = c.ownError;
    auto request = std::make_shared<ProbeController>(record, options);
    int failFuns = 0;
    request->setFailFun([&] { ++failFuns; });
    request->start(Payload());
    // Lets go of the test's own reference, so the exchange alone keeps the request until its
    // callbacks have run.
    request.reset();
    ASSERT_TRUE(runUntilIdle());

    EXPECT_EQ(record->successes, 1);
    EXPECT_EQ(AppModelList::getInstance().cdataModel().userObject->money2, 500);
    // The fail function runs once in each case, whichever prompt or callback follows.
    EXPECT_EQ(failFuns, 1);
    EXPECT_EQ(record->errors, c.ownError ? 1 : 0);
    if (c.ownError) {
      // A failed connection passes null to the error callback, while an error reply passes an
      // object with the eid. A callback can tell the two apart by that.
      EXPECT_TRUE(record->error.is_null());
    }
    EXPECT_EQ(prompts.texts(), c.prompt ? std::vector<std::string>{c.prompt} : std::vector<std::string>{});
    EXPECT_EQ(spinner.hides, spinner.shows);

    // The link is free: the next request goes through.
    auto next = sendProbe();
    EXPECT_TRUE(runUntil([&] { return next->successes == 1; }));
  }
}

TEST_F(RequestFramework, AServerThatDoesNotAnswerIn30SecondsEndsTheRequestAndHidesTheSpinner) {
  server.setNextNoAnswer("linkProbe");
  ProbeOptions options;
  // Takes the path through call(), which accepts a time-out callback; without one, an event is
  // sent instead, as the next test shows.
  options.overtime = true;
  auto probe = sendProbe(options);
  ASSERT_TRUE(runUntil([&] { return server.heldCount() == 1; }));
  // Counted from the send on the engine clock.
  driver.runFrames(28 * 60);
  // At 28 s the request is still out: the spinner stays up and the link stays busy.
  EXPECT_EQ(spinner.hides, 0);
  EXPECT_TRUE(GameConfig::getInstance().isRequestServer);
  // Brings the total to 28 + 3 = 31 s, past the limit of 30 s.
  driver.runFrames(3 * 60);
  EXPECT_EQ(probe->overtimes, 1);
  EXPECT_EQ(spinner.shows, 1);
  EXPECT_EQ(spinner.hides, 1);
  EXPECT_FALSE(GameConfig::getInstance().isRequestServer);

  // The late reply is never read.
  server.releaseHeld();
  // The reply arrives 60 frames long after the exchange has been given up. Neither a success nor a
  // prompt may come of it.
  runUntil([] { return false; }, 60);
  EXPECT_EQ(probe->successes, 0);
  EXPECT_TRUE(prompts.entries.empty());
}

TEST_F(RequestFramework, ATimeOutWithoutACallbackAnnouncesAConnectionError) {
  server.setNextNoAnswer("linkProbe");
  auto record = std::make_shared<ProbeRecord>();
  // The default options send through request(), which is given no time-out callback here. The test
  // keeps the object, since the event is announced on it.
  auto request = std::make_shared<ProbeController>(record, ProbeOptions{});
  int connectionErrors = 0;
  auto c = request->addEventListener(GameEvent::GAMEEVENT_CONNECTION_ERROR,
                                     [&](engine::Event&) { ++connectionErrors; });
  request->start(Payload());
  ASSERT_TRUE(runUntil([&] { return server.heldCount() == 1; }));
  driver.runFrames(31 * 60);
  EXPECT_EQ(connectionErrors, 1);
  EXPECT_EQ(spinner.hides, 1);
  server.releaseHeld();
}

TEST_F(RequestFramework, ATransportFailureGoesToTheOwnHandlerBeforeTheGameStartedAndToReLoginAfter) {
  ProbeOptions options;
  options.ownError = true;
  // The server drops the connection instead of answering, so there is no reply and no eid to pass
  // on.
  server.setNextDrop("linkProbe");
  auto early = sendProbe(options);
  ASSERT_TRUE(runUntil([&] { return early->errors == 1; }));
  EXPECT_TRUE(early->error.is_null());
  EXPECT_TRUE(prompts.entries.empty());
  EXPECT_EQ(spinner.hides, 1);

  // From here on the own error handler is passed over: once the game has started, a lost
  // connection leads to the re-login prompt whatever the request brought along.
  GameConfig::getInstance().isStartGame = true;
  server.setNextDrop("linkProbe");
  auto late = sendProbe(options);
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(late->errors, 0);
  EXPECT_EQ(prompts.texts(), std::vector<std::string>{kReLoginText});

  // A server that is not there at all counts the same.
  prompts.entries.clear();
  GameConfig::getInstance().apiMainPath = "http://127.0.0.1:1/dorvane/";
  sendProbe(options);
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(prompts.texts(), std::vector<std::string>{kReLoginText});
}

TEST_F(RequestFramework, TheFightFormHandsTheWholeReplyOverAndAlwaysShowsTheSpinner) {
  // The reply has round and time beside data. The usual form would pass on only the data part and
  // lose them, while the fight form passes on the whole object.
  const json reply = {{"result", 0}, {"data", {{"user", {{"money2", 9}}}}}, {"round", {{{"a1", 0}}}}, {"time", 5}};
  server.setNextAnswer("linkProbe", reply);
  ProbeOptions options;
  options.fight = true;
  auto probe = sendProbe(options);
  EXPECT_EQ(spinner.shows, 1);
  ASSERT_TRUE(runUntil([&] { return probe->successes == 1; }));
  EXPECT_EQ(probe->payload, reply);
  // The update block inside data is still applied before the handler runs, as in the usual form.
  EXPECT_EQ(probe->silverSeenBySuccess, 9);
}

TEST_F(RequestFramework, ARequestWithoutTheSpinnerFlagShowsNone) {
  ProbeOptions options;
  options.loading = false;
  auto probe = sendProbe(options);
  ASSERT_TRUE(runUntil([&] { return probe->successes == 1; }));
  EXPECT_EQ(spinner.shows, 0);
  // A request that never showed the spinner must not hide it either, so that shows and hides stay
  // in step.
  EXPECT_EQ(spinner.hides, 0);
}

TEST_F(RequestFramework, BodyFieldsGoOutAndAreSignedInTheirWireForms) {
  ProbeOptions options;
  options.name = "linkBody";
  // Lists, objects and null travel as JSON texts, while truth values and numbers keep their own
  // type. The checks below compare each of these forms.
  options.extra = {{"ids", {1, 2}}, {"obj", {{"a", 1}}}, {"none", nullptr}, {"flag", true}, {"n", 1.5}};
  // The field named missing is signed but never set. It must stay out of the body and still count
  // in the key on both sides.
  options.keyFields = {"uid", "tid", "note", "ids", "obj", "none", "flag", "n", "missing"};
  auto probe = sendProbe(options, Payload().with("note", "镖局"));
  ASSERT_TRUE(runUntilIdle());
  auto sent = server.requestsFor("linkBody");
  ASSERT_EQ(sent.size(), 1u);
  const json& body = sent[0].body;
  EXPECT_EQ(body["ids"], "[1,2]");
  EXPECT_EQ(body["obj"], "{\"a\":1}");
  EXPECT_EQ(body["none"], "null");
  EXPECT_EQ(body["flag"], true);
  EXPECT_EQ(body["n"], 1.5);
  EXPECT_EQ(body["note"], "镖局");
  EXPECT_FALSE(body.contains("missing"));
  // The server signed the same fields its own way (the absent one as "undefined") and agreed.
  EXPECT_EQ(probe->successes, 1);
}

// The body text holds `field` ending right there: no fraction, no further digit.
bool carriesWhole(const std::string& text, const std::string& field) {
  // Looks at the first occurrence only. For "n":4101 the text {"n":4101} passes because } follows;
  // "n":4101.0 fails on the point and "n":41012 on the extra digit.
  const auto at = text.find(field);
  if (at == std::string::npos) return false;
  const auto end = at + field.size();
  return end < text.size() && (text[end] == ',' || text[end] == '}');
}

TEST_F(RequestFramework, WholeNumbersHeldAsDoublesGoOutWithoutAFraction) {
  // The key reads 4101.0 as "4101"; the body's text says the same, also inside a list.
  ProbeOptions options;
  options.name = "linkBody";
  // Whole doubles lose the point at every depth, so [3.0, 5.0] becomes [3,5], while the 0.5 beside
  // them must keep its fraction.
  options.extra = {{"ids", {3.0, 5.0}}, {"n", 4101.0}, {"obj", {{"a", 2.0}, {"b", 0.5}}}};
  // The fields as the server signs them; those not sent read "undefined" on both sides.
  options.keyFields = {"uid", "tid", "note", "ids", "obj", "none", "flag", "n", "missing"};
  auto probe = sendProbe(options, Payload().with("note", "x"));
  ASSERT_TRUE(runUntilIdle());
  ASSERT_EQ(server.requestsFor("linkBody").size(), 1u);
  const json probeBody = server.requestsFor("linkBody")[0].body;
  EXPECT_EQ(probeBody.value("ids", ""), "[3,5]");
  EXPECT_EQ(probeBody.value("obj", ""), "{\"a\":2,\"b\":0.5}");
  // The dumped text is searched because the JSON library treats 4101 and 4101.0 as equal, so
  // comparing the values would not show the difference.
  EXPECT_TRUE(carriesWhole(probeBody.dump(), "\"n\":4101")) << probeBody.dump();
  // A success means the server computed the same key from the body it received, so the number
  // forms in key and body agree.
  EXPECT_EQ(probe->successes, 1);

  // The requests that hold their ids as doubles.
  struct Case {
    std::function<void()> send;
    const char* interfaceName;
    std::vector<const char*> wire;  // texts the body must carry
  };
  // The ids are passed as doubles on purpose, and wire holds the text that must come out. Values
  // such as the pos of 2 are sent along but not checked.
  const Case cases[] = {
      {[] { std::make_shared<FightShowRankInfoController>()->start(Payload().with("infoId", 4101.0)); },
       "showRankInfo", {"\"infoId\":4101"}},
      {[] { std::make_shared<FightShowBiaoInfoController>()->start(Payload().with("infoId", 4102.0)); },
       "showExpressInfo", {"\"infoId\":4102"}},
      {[] {
         std::make_shared<UserStrengBreakController>()->start(
             Payload().with("upCardId", 31.0).with("upResourceId", 32.0));
       },
       UserStrengBreakController::kInterface, {"\"upCardId\":31", "\"upResourceId\":32"}},
      {[] {
         std::make_shared<UserStrengPreviewOrFruitController>()->start(
             Payload().with("upCardId", 41.0).with("data", {{"type", "upBiaoshi"}, {"dataId", "42,43"}}));
       },
       UserStrengPreviewOrFruitController::kCardInterface, {"\"upCardId\":41"}},
      {[] { std::make_shared<TeamRemoveCardController>()->start(Payload().with("userCardId", 51.0).with("pos", 2)); },
       TeamRemoveCardController::kInterface, {"\"userCardId\":51"}},
  };
  auto& config = GameConfig::getInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interfaceName);
    // Each interface gets a path equal to its own name, so the server's log can be searched by
    // that name.
    config.setHttpInterface({{c.interfaceName, c.interfaceName}});
    c.send();
    // First the request must have reached the server, then the link must be idle again, or the
    // next case would be refused as a second tap. What the server answers does not matter here.
    ASSERT_TRUE(runUntil([&] { return !server.requestsFor(c.interfaceName).empty(); }));
    ASSERT_TRUE(runUntilIdle());
    const std::string text = server.requestsFor(c.interfaceName).back().body.dump();
    for (const char* wire : c.wire) EXPECT_TRUE(carriesWhole(text, wire)) << text;
  }
}

TEST_F(RequestFramework, AnInterfaceWithoutAPathSendsNothingShowsNothingAndCallsNothing) {
  for (const char* name : {"noSuchInterface", "emptyPath"}) {
    ProbeOptions options;
    options.name = name;
    options.ownError = true;
    auto probe = sendProbe(options);
    // Checked right after the send: a request that never left must not hold the link busy, or
    // every later one would be refused.
    EXPECT_FALSE(GameConfig::getInstance().isRequestServer) << name;
    runUntil([] { return false; }, 20);
    EXPECT_EQ(probe->successes + probe->errors, 0) << name;
  }
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(spinner.shows, 0);
  EXPECT_TRUE(prompts.entries.empty());
}

TEST_F(RequestFramework, AHandlerMaySendTheNextRequestAndAnErrorHandlerMaySendAgainOnTheSameObject) {
  // Starts as an empty record, so the condition below can read it before the handler has put the
  // real one in its place.
  auto followUp = std::make_shared<ProbeRecord>();
  auto first = sendProbe();
  // The follow-up is a player's request and would be refused on a busy link. It gets through only
  // because the link is free by the time the success handler runs.
  first->afterSuccess = [&] {
    ProbeOptions next;
    next.name = "linkAuto";
    followUp = sendProbe(next);
  };
  ASSERT_TRUE(runUntil([&] { return followUp->successes == 1; }));
  EXPECT_TRUE(prompts.entries.empty());

  // The version request's way: one object, sent again from its own error callback.
  server.setNextAnswer("linkProbe", {{"result", 901}});
  auto record = std::make_shared<ProbeRecord>();
  ProbeOptions options;
  options.ownError = true;
  auto again = std::make_shared<ProbeController>(record, options);
  // The request holds the record, and the record holds this callback. A strong pointer in it would
  // close the circle and keep all three alive.
  std::weak_ptr<ProbeController> weak = again;
  record->afterError = [weak] {
    // The lock succeeds although the test has let go of the object, because the exchange still
    // holds it while its error callback runs.
    if (auto self = weak.lock()) self->start(Payload());
  };
  again->start(Payload());
  again.reset();
  ASSERT_TRUE(runUntil([&] { return record->successes == 1; }));
  EXPECT_EQ(record->errors, 1);
  EXPECT_TRUE(prompts.entries.empty());
  EXPECT_EQ(spinner.hides, spinner.shows);
}

// The exchange and its request object hold each other while it is out; every way it can end
// must let both go, or each request would be kept for the rest of the run.
TEST_F(RequestFramework, ARequestObjectGoesOnceItsExchangeHasEndedWhicheverWayItEnded) {
  // Sends a request and returns only a weak pointer, so whatever keeps the object alive after this
  // belongs to the framework.
  auto start = [](ProbeOptions options, std::function<void()> afterSuccess = nullptr) {
    auto record = std::make_shared<ProbeRecord>();
    record->afterSuccess = std::move(afterSuccess);
    auto request = std::make_shared<ProbeController>(record, std::move(options));
    std::weak_ptr<ProbeController> weak = request;
    request->start(Payload());
    return weak;
  };
  ProbeOptions ownError;
  ownError.ownError = true;

  auto answered = start({});
  auto refused = start({});
  // No frame is needed: a refused request joins neither the link nor the queue, so it goes as soon
  // as start() returns.
  EXPECT_TRUE(refused.expired()) << "refused";
  ASSERT_TRUE(runUntilIdle());
  EXPECT_TRUE(answered.expired()) << "answered";

  server.setNextAnswer("linkProbe", {{"result", 901}});
  auto ownRoute = start(ownError);
  ASSERT_TRUE(runUntilIdle());
  // An id above 1000 without an error function takes the default route through the error prompt,
  // while 901 above went to the request's own handler.
  server.setNextAnswer("linkProbe", {{"result", 1200}});
  auto defaultRoute = start({});
  ASSERT_TRUE(runUntilIdle());
  server.setNextDrop("linkProbe");
  auto dropped = start(ownError);
  ASSERT_TRUE(runUntilIdle());
  EXPECT_TRUE(ownRoute.expired()) << "its own error route";
  EXPECT_TRUE(defaultRoute.expired()) << "the default error route";
  EXPECT_TRUE(dropped.expired()) << "a transport failure";

  auto threw = start(ownError, [] { throw std::runtime_error("a reply the callback cannot read"); });
  ASSERT_TRUE(runUntilIdle());
  EXPECT_TRUE(threw.expired()) << "a success callback that threw";

  server.setNextNoAnswer("linkProbe");
  ProbeOptions overtime;
  overtime.overtime = true;
  auto timedOut = start(overtime);
  ASSERT_TRUE(runUntil([&] { return server.heldCount() == 1; }));
  driver.runFrames(31 * 60);
  // Checked while the server still holds its side, so the object goes because of the time-out and
  // not because of a late reply.
  EXPECT_TRUE(timedOut.expired()) << "timed out";
  // The next step waits for a held count of 1, so this one has to be gone first.
  ASSERT_TRUE(releaseHeld());

  server.setNextNoAnswer("linkProbe");
  auto calledOff = start({});
  ASSERT_TRUE(runUntil([&] { return server.heldCount() == 1; }));
  ProbeOptions automatic;
  automatic.name = "linkAuto";
  automatic.automatic = true;
  auto waiting = start(automatic);
  // One logout ends both requests, the one in flight and the one waiting, and both objects must be
  // gone by the time the call returns.
  AppModelList::getInstance().cdataModel().bowOut();
  EXPECT_TRUE(waiting.expired()) << "dropped while waiting";
  EXPECT_TRUE(calledOff.expired()) << "called off in flight at logout";
  server.releaseHeld();
}

TEST_F(RequestFramework, TheRequestObjectAnnouncesTheUpdateAndTheCompletion) {
  auto record = std::make_shared<ProbeRecord>();
  auto request = std::make_shared<ProbeController>(record, ProbeOptions{});
  std::vector<std::string> order;
  auto u = request->addEventListener(GameEvent::GAMEEVENT_UPDATE, [&](engine::Event&) { order.push_back("update"); });
  auto c = request->addEventListener(GameEvent::GAMEEVENT_COMPLETE, [&](engine::Event& e) {
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // payload shows up in the order list as a readable entry.
    const auto* payload = std::any_cast<json>(&e.data());
    order.push_back(payload && (*payload)["echo"] == "probe" ? "complete" : "complete without the payload");
  });
  record->afterSuccess = [&] { order.push_back("success"); };
  request->start(Payload());
  ASSERT_TRUE(runUntil([&] { return order.size() == 3; }));
  // The update event comes first, then the success callback, then the completion event, which
  // carries the same payload as the callback.
  EXPECT_EQ(order, (std::vector<std::string>{"update", "success", "complete"}));
}

// --- the error prompt, without a server

class ErrorPrompt : public ::testing::Test {
 protected:
  void SetUp() override { owners = &resetLink(); }
  PromptLog prompts;
  UpdateOwners* owners = nullptr;
};

TEST_F(ErrorPrompt, Error990sOkLogsOutAndOpensTheLoginScreen) {
  auto& model = AppModelList::getInstance().cdataModel();
  // A level of 9 makes the logout visible: afterwards the model's user object reads 0.
  model.installUserObject().setObject({{"level", 9}});
  GameConfig::getInstance().tid = "T-1";
  // Called directly, ErrorController shows the table's own text for 990. The re-login text seen in
  // the tests above comes from the default route of a request.
  ErrorController::show(990);
  ASSERT_EQ(prompts.texts(), std::vector<std::string>{"用户tid验证错误"});
  std::vector<std::string> scenes;
  auto c = GameSignals::scenesViewSignal.add([&](const Payload& p) { scenes.push_back(p.name()); });
  prompts.entries[0].record->okFun();
  // The user object is read through the model again, so the check holds whether the logout cleared
  // the object or put a new one in its place.
  EXPECT_EQ(model.userObject->level(), 0);
  EXPECT_TRUE(GameConfig::getInstance().tid.empty());
  EXPECT_EQ(scenes, std::vector<std::string>{"scenes_login_view"});
}

TEST_F(ErrorPrompt, AnIdAbove1000WithoutARowShowsItsNumberAndNoneUpTo1000OrOfZeroShowsNothing) {
  // 999 has no row in the table and lies below the limit, so nothing is shown. Zero and negative
  // values are no errors at all.
  ErrorController::show(999);
  ErrorController::show(0);
  ErrorController::show(-3);
  EXPECT_TRUE(prompts.entries.empty());
  ErrorController::show(123456);
  EXPECT_EQ(prompts.texts(), std::vector<std::string>{"请求失败（123456）"});
}

TEST_F(ErrorPrompt, AGivenOkFunctionWinsAndAFightThatIsLoadingIsCalledOffAtOnce) {
  int ok = 0;
  // The given function is called in place of the controller's own, which makes it the one place to
  // react to OK.
  ErrorController::show(100005, [&] { ++ok; });
  ASSERT_EQ(prompts.entries.size(), 1u);
  prompts.entries[0].record->okFun();
  EXPECT_EQ(ok, 1);

  auto& config = GameConfig::getInstance();
  int back = 0;
  config.loadFight = true;
  // Runs inside show(), before anyone can press OK. The flag and the function are both cleared, so
  // a second error cannot call the same fight off twice.
  config.loadFightErrorFun = [&] { ++back; };
  ErrorController::show(300003);
  EXPECT_EQ(back, 1);
  EXPECT_FALSE(config.loadFight);
  EXPECT_FALSE(config.loadFightErrorFun);
  ASSERT_EQ(prompts.entries.size(), 2u);
  // This prompt has no OK function of its own: the way back from the fight has already been taken.
  EXPECT_FALSE(prompts.entries[1].record->okFun);
}

}  // namespace
}  // namespace dorvane
