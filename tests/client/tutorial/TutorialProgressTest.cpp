// Which tutorial starts when and when it counts as done: a chain opens at once, each tutorial is
// told to the server with "setTutorial" at its save point or close (so one left half-way comes
// back), the refusals, and the level queue that waits for a quiet moment.

#include <gtest/gtest.h>

#include <functional>

#include "application/controller/UpdateController.h"
#include "application/model/UserUpgradeProxy.h"
#include "application/utils/connection/ConnectionQueue.h"
#include "tests/client/net/NetTestSupport.h"
#include "tests/client/tutorial/TutorialTestSupport.h"
#include "tools/testserver/RequestKey.h"
#include "tools/testserver/TestGameServer.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// The server, the client's config and the expected request key all take this one value; if they
// differed, the key comparison in the first test could not hold.
constexpr const char* kSigningKey = "tutorial-suite-signing-key-0001";

// The chain 2 -> 3 -> 4 with one wait each, level tutorials 6 and 7, 50 -> 51 -> 50 (a loop), and
// 60 whose successor has no row.
std::string progressTable() {
  // Rows 50, 51 and 60 have no steps because only chainOf reads them. Ids 8, 11, 61 and 99 are
  // left out on purpose: the cases below use them as ids without a row.
  return tutorialsXml({oneWaitTutorial(2, 3), oneWaitTutorial(3, 4), oneWaitTutorial(4, 0),
                       oneWaitTutorial(6, 0), oneWaitTutorial(7, 0),
                       tutorialRow(50, 51, ""), tutorialRow(51, 50, ""), tutorialRow(60, 61, "")});
}

// Runs the client's tutorial code against a test server inside the test, so a case can check both
// the proxy's state and the requests that arrived. The proxy, config and queue are singletons
// whose state outlives a test, hence the resets here and between table-driven cases.
class TutorialProgress : public ::testing::Test {
 protected:
  void SetUp() override {
    resetLink();
    stage = std::make_unique<TutorialStage>(768, 1024, tutorialTable(progressTable()));
    TutorialProxy::getInstance().connectUpdateHooks();
    server.setSigningKey(kSigningKey);
    ASSERT_TRUE(server.start(0)) << server.lastError();
    auto& config = GameConfig::getInstance();
    // Read only after start has succeeded, because the address belongs to the running server.
    config.apiMainPath = server.baseUrl();
    config.apiLoginPath = server.baseUrl();
    config.CLIENT_KEY = kSigningKey;
    config.setHttpInterface({{"setTutorial", "setTutorial"}});
    // The fixture role 80011 of account 1001 on area 8001, logged in.
    server.withState([&](testserver::GameState& s) { config.tid = s.openSession(1001, 8001, 80011); });
    // Must be the role whose session was opened above; the save request is expected to carry this
    // id as its uid.
    AppModelList::getInstance().cdataModel().userObject->uId = 80011;
  }
  // Requests still out are cancelled while the server is up, then the server stops and the stage
  // goes. The interface map is emptied last because the config singleton would otherwise carry the
  // entry into later tests.
  void TearDown() override {
    ConnectionQueue::getInstance().cancelAll();
    server.stop();
    stage.reset();
    GameConfig::getInstance().setHttpInterface(json::object());
  }

  // Drives frames until the condition holds and returns whether it did, so callers wrap it in
  // ASSERT_TRUE; requests and replies need frames to get through.
  bool runUntil(const std::function<bool()>& condition) { return stage->driver.runUntil(condition, 600, 10.0); }
  // Usually paired with a request count: the count shows that the server got the request, while
  // this shows that the client is no longer waiting on one.
  bool idle() const { return !GameConfig::getInstance().isRequestServer; }
  // 0 means that no view exists; it cannot be mistaken for a tutorial, since the ids in the table
  // start at 2.
  int openedId() const { return stage->view() ? stage->view()->tutorialID : 0; }
  // Enough for the one-wait rows, whose single wait is node 1. The close and the opening of the
  // successor both happen inside this call, without a frame in between.
  void finish(int id) { stage->report(id, 1); }

  testserver::TestGameServer server{testserver::TestGameServer::sourceDataDir()};
  std::unique_ptr<TutorialStage> stage;
  PromptLog prompts;
  TutorialProxy& proxy = TutorialProxy::getInstance();
};

TEST_F(TutorialProgress, ANewPlayersTutorialOpensAtOnceAndIsSavedOnlyWhenDone) {
  ASSERT_TRUE(proxy.startTutorial(2));
  EXPECT_EQ(openedId(), 2) << "opens without waiting for the server";
  EXPECT_TRUE(proxy.isRun);
  // Holds what is still to come, without the tutorial just started: the chain from 2 is 2, 3, 4,
  // which leaves 3 and 4.
  EXPECT_EQ(proxy.relevanceTIDArr, (std::vector<int>{3, 4}));
  // Gives a save sent too early the frames to reach the server, so that the zero below means
  // something.
  stage->driver.runFrames(5);
  EXPECT_EQ(server.requestCount("setTutorial"), 0u) << "nothing is told while it runs";

  finish(2);
  // Exactly one request is due although 3 has opened by now, because 3 is still at its wait.
  ASSERT_TRUE(runUntil([&] { return idle() && server.requestCount("setTutorial") == 1; }));
  auto sent = server.requestsFor("setTutorial");
  ASSERT_EQ(sent.size(), 1u);
  // The index travels as text, unlike the numeric uid, and the key below is computed over that
  // same body.
  EXPECT_EQ(sent[0].body["tutorialIndex"], "2");
  EXPECT_EQ(sent[0].body["uid"], 80011);
  EXPECT_EQ(sent[0].body["key"], testserver::RequestKey::compute(sent[0].body, {"uid", "tid", "tutorialIndex"}, kSigningKey))
      << "signed over uid, tid and the ids text in this order";
  EXPECT_NE(std::find(proxy.pastTutorialArr.begin(), proxy.pastTutorialArr.end(), 2), proxy.pastTutorialArr.end())
      << "the reply's player record lists the finished tutorial";
  EXPECT_TRUE(prompts.entries.empty());
}

TEST_F(TutorialProgress, TheRestOfAChainOpensAtOnceAndEachIsSavedAtItsClose) {
  ASSERT_TRUE(proxy.startTutorial(2));
  finish(2);
  EXPECT_EQ(openedId(), 3) << "at once, inside the report";
  EXPECT_TRUE(proxy.isRun);
  finish(3);
  EXPECT_EQ(openedId(), 4);
  finish(4);
  EXPECT_FALSE(proxy.isRun);
  // No frame has run between the three closes, so this wait covers all three saves and the list
  // below shows whether the queue kept their order.
  ASSERT_TRUE(runUntil([&] { return idle() && server.requestCount("setTutorial") == 3; }));
  std::vector<std::string> told;
  for (const auto& r : server.requestsFor("setTutorial")) told.push_back(engine::asString(r.body["tutorialIndex"]));
  EXPECT_EQ(told, (std::vector<std::string>{"2", "3", "4"})) << "each once, in the order they ended";
  EXPECT_TRUE(prompts.entries.empty());
}

TEST_F(TutorialProgress, ATutorialLeftHalfWayComesBackAtTheNextLogin) {
  // A role that has done none; tutorial 2 done, the player leaves during 3.
  server.withState([&](testserver::GameState& s) {
    auto role = s.findRole(1001, 8001);
    ASSERT_TRUE(role);
    // Replaces the fixture's own list, whose entries would otherwise influence which tutorial
    // comes next.
    s.playerData(*role)["user"]["tutorialCompleted"] = json::array();
  });
  ASSERT_TRUE(proxy.startTutorial(2));
  finish(2);
  ASSERT_EQ(openedId(), 3);
  // The save of 2 has to be complete before the server's record is copied below, or the copy could
  // lack it.
  ASSERT_TRUE(runUntil([&] { return idle() && server.requestCount("setTutorial") == 1; }));

  // Logout, and the next login's player record is the one the server keeps.
  json kept;
  server.withState([&](testserver::GameState& s) {
    auto role = s.findRole(1001, 8001);
    ASSERT_TRUE(role);
    kept = s.playerData(*role)["user"]["tutorialCompleted"];
  });
  // Clears the client's own memory of the chain, so the next start can rest only on the record
  // taken from the server.
  resetTutorials();
  TutorialStage::completed(kept.get<std::vector<int>>());
  const int next = AppModelList::getInstance().cdataModel().userObject->tutorialId;
  EXPECT_EQ(next, 3) << "the one not finished";
  ASSERT_TRUE(proxy.startTutorial(next));
  EXPECT_EQ(openedId(), 3);
  // The chain is worked out afresh from 3, giving 3 and 4, so only 4 remains.
  EXPECT_EQ(proxy.relevanceTIDArr, std::vector<int>{4});
}

TEST_F(TutorialProgress, ARefusedSaveTakesTheErrorRouteAndTheTutorialStaysToDo) {
  // The server still answers, but refuses the save. The successor opens before any reply can
  // arrive, which is why the refusal does not hold the player up.
  server.setFixture("tutorial", {{"accept", false}, {"errorId", 901}});
  ASSERT_TRUE(proxy.startTutorial(2));
  finish(2);
  EXPECT_EQ(openedId(), 3) << "the player goes on";
  // Waits for the prompt rather than a request count, because the prompt appears only once the
  // refusal has been handled.
  ASSERT_TRUE(runUntil([&] { return idle() && !prompts.entries.empty(); }));
  EXPECT_EQ(prompts.entries[0].content, kReLoginText) << "an id up to 1000 takes the default route";
  EXPECT_EQ(std::find(proxy.pastTutorialArr.begin(), proxy.pastTutorialArr.end(), 2), proxy.pastTutorialArr.end())
      << "not counted as done";
}

TEST_F(TutorialProgress, ASavePointSavesTheTutorialOnceAndHoldsOtherStartsUntilItCloses) {
  // Tutorial 70: step 1 a save point (after its wait), step 2 one more wait.
  GameConfig::getInstance().setTutorialConfig(tutorialTable(tutorialsXml(
      {tutorialRow(70, 0, stepRow(1, waitAction(70, 1), true) + stepRow(2, waitAction(70, 2))), oneWaitTutorial(6, 0)})));
  ASSERT_TRUE(proxy.startTutorial(70));
  stage->report(70, 1);
  // The report ended step 1 and raised the save point, while step 2 still waits; the tutorial is
  // saved before it is closed.
  EXPECT_TRUE(proxy.isSend);
  ASSERT_TRUE(runUntil([&] { return idle() && server.requestCount("setTutorial") == 1; }));
  EXPECT_EQ(server.requestsFor("setTutorial")[0].body["tutorialIndex"], "70") << "done from its save point on";
  // 6 has a row in this table, so its refusal below comes from 70 being under way and not from a
  // missing row.
  proxy.addDelayNewTID(6);
  int continued = 0;
  // The call either starts a queued tutorial or runs the continuation, so the counter tells which
  // of the two happened.
  proxy.delayStartNewTutorial(0, [&] { ++continued; });
  EXPECT_EQ(continued, 1) << "no other tutorial while the save point holds";
  stage->report(70, 2);
  EXPECT_FALSE(proxy.isSend);
  EXPECT_FALSE(proxy.isRun);
  stage->driver.runFrames(5);
  EXPECT_EQ(server.requestCount("setTutorial"), 1u) << "the close does not save it again";
}

TEST_F(TutorialProgress, ALevelTutorialQueuedWhileAnotherRunsWaitsForTheNextQuietMoment) {
  ASSERT_TRUE(proxy.startTutorial(2));
  proxy.addDelayNewTID(6);
  int continued = 0;
  proxy.delayStartNewTutorial(0, [&] { ++continued; });
  EXPECT_EQ(continued, 1) << "a running tutorial refuses it";
  EXPECT_TRUE(proxy.delayNewTIDArr.empty()) << "tried once, then gone";

  // Queued again because the refused attempt above used up the first entry.
  proxy.addDelayNewTID(6);
  finish(2);
  finish(3);
  finish(4);
  stage->driver.runFrames(5);
  EXPECT_FALSE(proxy.isRun);
  EXPECT_EQ(proxy.delayNewTIDArr, std::vector<int>{6}) << "the close of the chain does not start it";

  // The end of a level-up show, or the notice page.
  proxy.delayStartNewTutorial(0, [&] { ++continued; });
  // Still the 1 from the refused attempt: this second call opened 6 and left its continuation
  // uncalled.
  EXPECT_EQ(continued, 1) << "a started tutorial replaces the continuation";
  EXPECT_EQ(openedId(), 6);
}

TEST_F(TutorialProgress, AfterALevelUpShowTheFightsReturnRunsUnlessTheQueuedTutorialOpens) {
  struct Case {
    const char* label;
    std::function<void()> arrange;
    bool opens;
  };
  // Each arrange runs after 6 has been queued and sets up one obstacle; the missing-row case swaps
  // the queue for 8 instead. The flag says whether 6 should open.
  const Case cases[] = {
      {"it opens and takes the return's place", [] {}, true},
      {"already completed", [] { TutorialStage::completed({6}); }, false},
      {"already told done since login", [&] { proxy.savedTIDArr.push_back(6); }, false},
      {"no row in the table", [&] { proxy.delayNewTIDArr = {8}; }, false},
      {"a save point holds", [&] { proxy.isSend = true; }, false},
      {"switched off", [] { GameConfig::getInstance().isCloseTutorial = true; }, false},
  };
  auto& upgrade = UserUpgradeProxy::getInstance();
  for (const auto& c : cases) {
    // The first case finishes and saves 6; without a reset, the later ones could be refused for
    // that instead of for their own obstacle.
    resetTutorials();
    proxy.addDelayNewTID(6);
    c.arrange();
    // The level 5 reached in a won fight; with no layer to show it in the show ends at once.
    upgrade.isHadUserUpgrade = true;
    upgrade.upgradeLevel = 5;
    int returned = 0;
    upgrade.showUserUpgradeFun([&] { ++returned; });
    EXPECT_EQ(returned, c.opens ? 0 : 1) << c.label;
    // Checks id and running state together, so a view that merely exists does not count as an
    // opened tutorial.
    EXPECT_EQ(openedId() == 6 && proxy.isRun, c.opens) << c.label;
    EXPECT_FALSE(upgrade.isUserUpgradeRun) << c.label;
    if (c.opens) {
      finish(6);
      // The reset below is a logout, which calls off a save still out.
      ASSERT_TRUE(runUntil([&] { return idle(); })) << c.label;
    }
    resetTutorials();
  }
  stage->driver.runFrames(5);
  EXPECT_EQ(server.requestCount("setTutorial"), 1u) << "only the one that opened and ended is told";
}

TEST_F(TutorialProgress, StartsAreRefusedWhileBlockedOrForCompletedTutorials) {
  struct Case {
    const char* label;
    std::function<void()> arrange;
    int id;
  };
  // Ids 2 and 3 have rows, so their refusals come from the arranged state. In the last case 3 is
  // completed and not in relevanceTIDArr; a completed tutorial that is pending there does open
  // when its predecessor closes.
  const Case cases[] = {
      {"switched off", [] { GameConfig::getInstance().isCloseTutorial = true; }, 2},
      {"running", [&] { proxy.isRun = true; }, 2},
      {"saving", [&] { proxy.isSend = true; }, 2},
      {"no id", [] {}, 0},
      {"negative id", [] {}, -3},
      {"completed and not pending", [] { TutorialStage::completed({2, 3}); }, 3},
  };
  for (const auto& c : cases) {
    resetTutorials();
    c.arrange();
    EXPECT_FALSE(proxy.startTutorial(c.id)) << c.label;
    resetTutorials();
  }
  stage->driver.runFrames(5);
  EXPECT_EQ(server.requestCount("setTutorial"), 0u);
}

TEST_F(TutorialProgress, ChainsEndAtTheLastLinkAMissingRowOrALoop) {
  EXPECT_EQ(TutorialProxy::chainOf(2), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(TutorialProxy::chainOf(4), (std::vector<int>{4}));
  // The walk stops at the first id it has already met: 50 leads to 51, 51 leads back to 50, and 50
  // is not added twice.
  EXPECT_EQ(TutorialProxy::chainOf(50), (std::vector<int>{50, 51}));
  EXPECT_EQ(TutorialProxy::chainOf(60), (std::vector<int>{60, 61})) << "61 has no row to go on from";
  // The starting id is part of the result even when it has no row itself.
  EXPECT_EQ(TutorialProxy::chainOf(99), (std::vector<int>{99}));
}

TEST_F(TutorialProgress, TheQueueIsTakenFromTheFrontUntilOneStarts) {
  struct Case {
    const char* label;
    std::vector<int> queue;
    int id;
    std::vector<int> completed;
    int started;  // 0: none, the continuation runs
    std::vector<int> left;
  };
  // Id 0 takes from the front: with 11, 6, 7 queued, 11 is dropped, 6 starts and 7 stays. A given
  // id is taken out of its place, leaving those before it, and one that is not queued starts
  // nothing although it has a row.
  const Case cases[] = {
      {"empty queue", {}, 0, {}, 0, {}},
      {"11 is dropped untried", {11}, 0, {}, 0, {}},
      {"the first startable one", {11, 6, 7}, 0, {}, 6, {7}},
      {"completed ones are passed", {6, 7}, 0, {6}, 7, {}},
      {"a given id that is queued", {6, 7}, 7, {}, 7, {6}},
      {"a given id that is not queued", {6}, 7, {}, 0, {6}},
  };
  for (const auto& c : cases) {
    resetTutorials();
    TutorialStage::completed(c.completed);
    for (int id : c.queue) proxy.addDelayNewTID(id);
    int continued = 0;
    proxy.delayStartNewTutorial(c.id, [&] { ++continued; });
    EXPECT_EQ(continued, c.started ? 0 : 1) << c.label;
    if (c.started) {
      // No report has been sent here, so the start itself must have recorded the id.
      EXPECT_EQ(proxy.newbieTID, c.started) << c.label;
    }
    EXPECT_EQ(proxy.delayNewTIDArr, c.left) << c.label;
    ASSERT_TRUE(runUntil([&] { return idle(); })) << c.label;
    ConnectionQueue::getInstance().cancelAll();
  }
}

TEST_F(TutorialProgress, RequeueingMovesAnIdToTheEnd) {
  // The second 6 removes the first before it is appended: 6, then 6 7, then 7 6. An id therefore
  // stands in the queue once at most.
  for (int id : {6, 7, 6}) proxy.addDelayNewTID(id);
  EXPECT_EQ(proxy.delayNewTIDArr, (std::vector<int>{7, 6}));
}

}  // namespace
}  // namespace dorvane
