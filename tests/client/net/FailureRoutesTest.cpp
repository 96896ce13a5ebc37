// Every way an exchange can end without an answer of the game server, in-process against the
// local test server: an HTTP error status, a body that is no JSON object with a result, a cut body,
// an HTML page, no answer within 30 s, a dropped connection and a server that stops mid-exchange.
// Each ends in the failed-connection route with the spinner gone and nothing of the reply applied.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/GameConfig.h"
#include "application/controller/BaseController.h"
#include "application/model/AppModelList.h"
#include "engine/testing/TestDriver.h"
#include "system/manager/SysTimeEventManager.h"
#include "tests/client/net/NetTestSupport.h"
#include "tools/testserver/TestGameServer.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

constexpr const char* kSigningKey = "00112233445566778899aabbccddeeff";
constexpr const char* kRetryText = "连接服务器失败，请检查网络后点击确定重试。";

struct Outcome {
  int successes = 0;
  int errors = 0;
  json error;
};

// A game request as the request classes build one: uid, tid and a note, signed in that order.
class Probe : public BaseController {
 public:
  Probe(std::shared_ptr<Outcome> outcome, bool ownError, bool automatic)
      : outcome_(std::move(outcome)), ownError_(ownError) {
    setAutomatic(automatic);
  }
  void start(const Payload&) override {
    beginSend();
    const auto& user = AppModelList::getInstance().cdataModel().userObject;
    sendObject["uid"] = user ? user->uId : 0;
    sendObject["tid"] = GameConfig::getInstance().tid;
    sendObject["note"] = "probe";
    addKey({"uid", "tid", "note"});
    ErrorFun error;
    if (ownError_) {
      error = [o = outcome_](const json& e) {
        ++o->errors;
        o->error = e;
      };
    }
    request("linkProbe", [o = outcome_](const json&) { ++o->successes; }, error);
  }

 private:
  std::shared_ptr<Outcome> outcome_;
  bool ownError_;
};

std::shared_ptr<Outcome> sendProbe(bool ownError = false, bool automatic = false) {
  auto outcome = std::make_shared<Outcome>();
  std::make_shared<Probe>(outcome, ownError, automatic)->start(Payload());
  return outcome;
}

bool idle() { return !GameConfig::getInstance().isRequestServer && ConnectionQueue::getInstance().waitingCount() == 0; }

int silver() { return AppModelList::getInstance().cdataModel().userObject->money2; }

class FailureRoutes : public ::testing::Test {
 protected:
  void SetUp() override {
    resetLink();
    server.setSigningKey(kSigningKey);
    server.addInterface({"linkProbe", {"uid", "tid", "note"}, "", [](testserver::RequestContext&) {
                           return testserver::Reply::ok({{"user", {{"money2", 500}}}});
                         }});
    ASSERT_TRUE(server.start(0)) << server.lastError();
    auto& config = GameConfig::getInstance();
    config.apiMainPath = server.baseUrl();
    config.apiLoginPath = server.baseUrl();
    config.CLIENT_KEY = kSigningKey;
    config.setHttpInterface({{"linkProbe", "linkProbe"}});
    SysTimeEventManager::getInstance().systimeNum = 0;
    AppModelList::getInstance().cdataModel().userObject->money2 = 20;
  }
  void TearDown() override {
    ConnectionQueue::getInstance().cancelAll();
    server.stop();
  }

  bool runUntil(const std::function<bool()>& condition, int maxFrames = 600) {
    return driver.runUntil(condition, maxFrames, 10.0);
  }
  // Nothing of the reply reached the model or the server clock, and the spinner went.
  void expectNothingApplied(const std::string& label) {
    EXPECT_EQ(silver(), 20) << label;
    // The reply's time was 1234; the clock only ran on from 0 meanwhile.
    EXPECT_LT(SysTimeEventManager::getInstance().systimeNum, 1000) << label;
    EXPECT_EQ(spinner.hides, spinner.shows) << label;
    EXPECT_FALSE(GameConfig::getInstance().isRequestServer) << label;
  }

  engine::TestDriver driver;
  FileRoots roots;
  testserver::TestGameServer server{testserver::TestGameServer::sourceDataDir()};
  // A request the server holds on purpose lets the clock run, so that its time-out can fire.
  bool heldRun = (driver.setHeldExchanges([this] { return server.heldCount(); }), true);
  PromptLog prompts;
  SpinnerLog spinner;
};

// An answer the test server gives the next probe, and whether the client waits out its time-out.
struct BadReply {
  const char* label;
  std::function<void(testserver::TestGameServer&)> script;
  bool timesOut = false;
};

std::vector<BadReply> badReplies() {
  const std::string update = R"("data": {"user": {"money2": 900}}, "time": 1234)";
  return {
      {"status 500 with a success",
       [=](auto& s) { s.setNextRawAnswer("linkProbe", "{\"result\": 0, " + update + "}", 500); }},
      {"a body that is not JSON", [](auto& s) { s.setNextRawAnswer("linkProbe", "ok", 200); }},
      {"a cut body", [=](auto& s) { s.setNextRawAnswer("linkProbe", "{\"result\": 0, " + update.substr(0, 30), 200); }},
      {"an HTML page", [](auto& s) { s.setNextRawAnswer("linkProbe", "<html><body>Sign in to the Wi-Fi</body></html>"); }},
      {"a JSON object without a result", [=](auto& s) { s.setNextRawAnswer("linkProbe", "{" + update + "}", 200); }},
      {"a JSON list", [](auto& s) { s.setNextRawAnswer("linkProbe", "[{\"result\": 0}]", 200); }},
      {"a dropped connection", [](auto& s) { s.setNextDrop("linkProbe"); }},
      {"no answer for 30 s", [](auto& s) { s.setNextNoAnswer("linkProbe"); }, true},
  };
}

TEST_F(FailureRoutes, InTheGameEveryReplyThatIsNoAnswerAsksForANewLoginAndAppliesNothing) {
  GameConfig::getInstance().isStartGame = true;
  for (const auto& c : badReplies()) {
    prompts.entries.clear();
    c.script(server);
    auto outcome = sendProbe();
    if (c.timesOut) {
      ASSERT_TRUE(runUntil([&] { return server.heldCount() == 1; })) << c.label;
      driver.runFrames(31 * 60);
    }
    ASSERT_TRUE(runUntil(idle)) << c.label;
    EXPECT_EQ(prompts.texts(), std::vector<std::string>{kReLoginText}) << c.label;
    EXPECT_EQ(outcome->successes + outcome->errors, 0) << c.label;
    expectNothingApplied(c.label);
    if (c.timesOut) server.releaseHeld();
  }
  EXPECT_EQ(spinner.shows, static_cast<int>(badReplies().size()));
}

TEST_F(FailureRoutes, BeforeTheGameStartsTheErrorFunctionHearsOfItOrThePlayerMaySendAgain) {
  for (const auto& c : badReplies()) {
    prompts.entries.clear();
    c.script(server);
    auto own = sendProbe(true);
    if (c.timesOut) {
      ASSERT_TRUE(runUntil([&] { return server.heldCount() == 1; })) << c.label;
      driver.runFrames(31 * 60);
    }
    ASSERT_TRUE(runUntil(idle)) << c.label;
    EXPECT_EQ(own->errors, 1) << c.label;
    EXPECT_TRUE(own->error.is_null()) << c.label;
    EXPECT_TRUE(prompts.entries.empty()) << c.label;
    expectNothingApplied(c.label);
    if (c.timesOut) server.releaseHeld();
  }

  // Without an error function of its own the request offers to go again, and its ok sends it.
  server.setNextRawAnswer("linkProbe", "<html>502 Bad Gateway</html>", 502);
  auto plain = sendProbe();
  ASSERT_TRUE(runUntil(idle));
  ASSERT_EQ(prompts.texts(), std::vector<std::string>{kRetryText});
  EXPECT_EQ(prompts.entries[0].type, "ok");
  expectNothingApplied("the retry prompt");
  ASSERT_TRUE(prompts.entries[0].record->okFun);
  prompts.entries[0].record->okFun();
  ASSERT_TRUE(runUntil([&] { return plain->successes == 1; }));
  EXPECT_EQ(silver(), 500);
  EXPECT_EQ(server.requestCount("linkProbe"), badReplies().size() + 2);
  EXPECT_EQ(spinner.hides, spinner.shows);
}

TEST_F(FailureRoutes, AnErrorIdWithoutARowShowsTheFailedRequestWithItsNumber) {
  GameConfig::getInstance().isStartGame = true;
  server.setNextAnswer("linkProbe", {{"result", 123456}});
  sendProbe();
  ASSERT_TRUE(runUntil(idle));
  ASSERT_EQ(prompts.texts(), std::vector<std::string>{"请求失败（123456）"});
  EXPECT_EQ(prompts.entries[0].type, "ok");
}

TEST_F(FailureRoutes, StoppingTheServerMidExchangeAsksForANewLoginAndARestartedServerAnswers) {
  GameConfig::getInstance().isStartGame = true;
  server.setNextNoAnswer("linkProbe");
  auto held = sendProbe();
  ASSERT_TRUE(runUntil([&] { return server.heldCount() == 1; }));
  const int port = server.port();
  server.stop();  // returns although a request is held
  EXPECT_FALSE(server.running());
  ASSERT_TRUE(runUntil(idle));
  EXPECT_EQ(prompts.texts(), std::vector<std::string>{kReLoginText});
  EXPECT_EQ(held->successes, 0);
  expectNothingApplied("the stopped server");

  // A request while it is down fails the same way; once it is back on its port, requests pass.
  prompts.entries.clear();
  sendProbe();
  ASSERT_TRUE(runUntil(idle));
  EXPECT_EQ(prompts.texts(), std::vector<std::string>{kReLoginText});
  ASSERT_TRUE(server.start(port)) << server.lastError();
  auto again = sendProbe();
  ASSERT_TRUE(runUntil([&] { return again->successes == 1; }));
  EXPECT_EQ(silver(), 500);
}

TEST_F(FailureRoutes, WaitingRequestsDroppedAtLogoutTakeTheirListenersWithThemQuietly) {
  // Each dropped request's listeners hold handles to one another: dropping them re-enters the
  // exchange's listener table (a sanitizer report before the removal was made re-entry safe).
  server.setNextNoAnswer("linkProbe");
  auto inFlight = sendProbe();
  std::vector<std::shared_ptr<Outcome>> waiting;
  for (int i = 0; i < 4; ++i) waiting.push_back(sendProbe(true, true));
  ASSERT_EQ(ConnectionQueue::getInstance().waitingCount(), 4u);
  ASSERT_TRUE(runUntil([&] { return server.heldCount() == 1; }));
  AppModelList::getInstance().cdataModel().bowOut();
  EXPECT_EQ(ConnectionQueue::getInstance().waitingCount(), 0u);
  server.releaseHeld();
  ASSERT_TRUE(runUntil(idle));
  driver.runFrames(30);
  for (const auto& w : waiting) EXPECT_EQ(w->successes + w->errors, 0);
  EXPECT_EQ(server.requestCount("linkProbe"), 1u);
  EXPECT_TRUE(prompts.entries.empty());
}

}  // namespace
}  // namespace dorvane
