// The tower requests against the local test server in-process: a fight from its opening (signed
// over the level, with the stage's backdrop) through its turns to the win that raises the level
// reached, the two reward claims with the record they bring back, and the ranking pages.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "application/controller/result/pata/FightAutoTollgateController.h"
#include "application/controller/result/pata/FightEndTollgateController.h"
#include "application/controller/result/pata/FightTollgateController.h"
#include "application/controller/result/pata/FightiInitTollgateController.h"
#include "application/model/FightProxy.h"
#include "application/model/PataProxy.h"
#include "application/model/fight/FightHooks.h"
#include "application/model/TollgateProxy.h"
#include "engine/data/Md5.h"
#include "tests/client/shop/ShopTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// Runs the tower controllers and PataProxy against the in-process server. Each test starts a
// request, runs frames until its effect shows on a recorded signal or callback, then checks the
// body the server received, its signature and the client's record. Client and server start from
// the same progress, set by setTower.
class TowerRequests : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    GameConfig::getInstance().setHttpInterface(
        {{"initTollgate", "initTollgate"}, {"fightTollgate", "fightTollgate"}, {"fightAutoTollgate", "fightAutoTollgate"},
         {"fightEndTollgate", "fightEndTollgate"}, {"getSingleReward", "getSingleReward"},
         {"getTotalReward", "getTotalReward"}, {"getTotalRank", "getTotalRank"}, {"getTotalRankOwn", "getTotalRankOwn"}});
    // Holds the stages whose backdrops replace the one in an opening reply.
    TollgateProxy::getInstance().settollgateList(shippedTable("pointxml"));
    PataProxy::getInstance().setPataLevelList(shippedTable("tollgateLevelxml"));
    // Level 5 is reached, one daily claim is left, and levels 1 and 2 are claimed. Level 6 is thus
    // the next fight and level 3 the first open reward.
    setTower(5, 1, json::array({1, 2}));
  }
  void TearDown() override {
    PataProxy::getInstance().dispose();
    ShopFixture::TearDown();
  }
  // The same tower progress on both sides.
  void setTower(int now, int awardNum, const json& pass) {
    // The server answers from its own record while the client judges from userObject, so progress
    // set on one side only would make them disagree.
    server.withState([&](testserver::GameState& s) {
      auto& u = s.playerData(*s.findRole(kVeteranAcc, kVeteranServer))["user"];
      u["pataNowLevel"] = now;
      u["pataAwardNum"] = awardNum;
      u["pataAwardPass"] = pass;
    });
    auto& u = *AppModelList::getInstance().cdataModel().userObject;
    u.pataNowLevel = now;
    u.pataAwardNum = awardNum;
    u.pataAwardPass = pass.get<std::vector<int>>();
  }
  // The expected signature: the MD5 hex of player id, tid, the request's fields and the client
  // key, joined without separators. The caller must give the fields in signing order, so ids 1 and
  // 3 against monster 4 are "1,34".
  std::string signed_(const std::string& fields) const {
    return engine::md5Hex(std::to_string(kVeteranId) + GameConfig::getInstance().tid + fields +
                          GameConfig::getInstance().CLIENT_KEY);
  }
  UserObject& user() { return *AppModelList::getInstance().cdataModel().userObject; }
  // Builds the arguments of a turn. getFun runs once the reply is handled, and its flag tells
  // whether play goes on automatically.
  Payload turn(std::function<void(bool)> getFun, json ids = json::array({1})) {
    Payload data;
    data.with("biaoshiId", std::move(ids)).with("monsterId", 4);
    data.withAny("getFun", std::move(getFun));
    return data;
  }

  FileRoots roots;
  Routed scenes{GameSignals::scenesViewSignal};
  Routed reports{GameSignals::fightPVEReportSignal};
  Routed pata{GameSignals::pataSignal};
};

TEST_F(TowerRequests, AFightOpensOnTheStagesBackdropAndItsWinRaisesTheLevelReached) {
  // The test drops its only pointer as soon as start returns, so handling the reply cannot depend
  // on the caller keeping the controller. All the tests here start them this way.
  std::make_shared<FightiInitTollgateController>()->start(Payload(json{{"level", 6}}));
  ASSERT_TRUE(runUntil([&] { return !scenes.seen.empty(); }));
  const json body = server.requestsFor("initTollgate").front().body;
  EXPECT_EQ(body.value("level", 0), 6);
  EXPECT_EQ(body.value("key", ""), signed_("6"));
  EXPECT_EQ(scenes.last(), "scenes_fight_view");
  const json reply = scenes.lastData();
  EXPECT_EQ(reply.value("type", 0), 1);
  // The backdrop ids of the stage, put in place of what the server sent.
  EXPECT_EQ(reply["round"][0].value("b4", ""), "30001011;30001012");

  // Turn by turn: each reply reaches the battle as the tower kind, then the turn goes on manually.
  std::vector<bool> calls;
  std::make_shared<FightTollgateController>()->start(turn([&](bool a) { calls.push_back(a); }, json::array({1, 3})));
  ASSERT_TRUE(runUntil([&] { return calls.size() == 1; }));
  // The ids travel as JSON text with brackets, but are signed as the bare list "1,3".
  EXPECT_EQ(server.requestsFor("fightTollgate").front().body.value("biaoshiId", ""), "[1,3]");
  EXPECT_EQ(server.requestsFor("fightTollgate").front().body.value("key", ""), signed_("1,34"));
  // The type under which the battle knows the tower, the same 10 that FightProxy::kind takes.
  EXPECT_EQ(reports.seen.back().value("data").value("type", 0), 10);
  EXPECT_EQ(user().pataNowLevel, 5) << "not won yet";

  // An ended turn plays no card: the floor's boss still stands.
  std::make_shared<FightEndTollgateController>()->start(turn([&](bool a) { calls.push_back(a); }));
  ASSERT_TRUE(runUntil([&] { return calls.size() == 2; }));
  // Neither the manual turn nor the ended one switches to automatic play.
  EXPECT_EQ(calls, (std::vector<bool>{false, false}));
  // The last round has a1 1 while the fight goes on; after the win below it is 2.
  EXPECT_EQ(reports.seen.back().value("data")["round"].back().value("a1", 0), 1);
  EXPECT_EQ(user().pataNowLevel, 5);

  // Automatic play fights on to the win.
  std::make_shared<FightAutoTollgateController>()->start(turn([&](bool a) { calls.push_back(a); }));
  // One automatic request plays all the turns left, so a single callback covers them.
  ASSERT_TRUE(runUntil([&] { return calls.size() == 3; }));
  EXPECT_TRUE(calls.back()) << "automatic from then on";
  const json last = reports.seen.back().value("data")["round"].back();
  EXPECT_EQ(last.value("a1", 0), 2);
  EXPECT_EQ(last.value("f0", 0), 1);
  EXPECT_EQ(user().pataNowLevel, 6) << "the update block brought the new level";

  // The next level, played automatically.
  std::make_shared<FightiInitTollgateController>()->start(Payload(json{{"level", 7}}));
  // The recorder still holds the opening of level 6, so the second entry belongs to this fight.
  ASSERT_TRUE(runUntil([&] { return scenes.seen.size() == 2; }));
  std::make_shared<FightAutoTollgateController>()->start(turn([&](bool a) { calls.push_back(a); }));
  ASSERT_TRUE(runUntil([&] { return calls.size() == 4; }));
  EXPECT_EQ(user().pataNowLevel, 7);
}

TEST_F(TowerRequests, TheEndOfATurnNamesNoCardsAndIsSignedOverThePlayerAlone) {
  std::make_shared<FightiInitTollgateController>()->start(Payload(json{{"level", 6}}));
  ASSERT_TRUE(runUntil([&] { return !scenes.seen.empty(); }));
  std::vector<bool> calls;
  // Card ids are passed on purpose, to show that ending a turn leaves them out of the body and out
  // of the signature.
  std::make_shared<FightEndTollgateController>()->start(turn([&](bool a) { calls.push_back(a); }, json::array({1, 3})));
  ASSERT_TRUE(runUntil([&] { return calls.size() == 1; }));
  const json body = server.requestsFor("fightEndTollgate").front().body;
  EXPECT_FALSE(body.contains("biaoshiId"));
  EXPECT_FALSE(body.contains("monsterId"));
  // With no fields, only the player id, tid and client key are signed.
  EXPECT_EQ(body.value("key", ""), signed_(""));
  EXPECT_EQ(reports.seen.back().value("data").value("type", 0), 10);
}

TEST_F(TowerRequests, TheTowerKindOpensWithTheLevelGivenAndLeadsBackToTheTower) {
  // Fills in the handlers of the fight kinds that the next lines look up.
  connectFightHooks();
  const FightProxy::Kind* tower = FightProxy::getInstance().kind(10);
  // Calling an empty handler would throw, so all five are required before any is used.
  ASSERT_TRUE(tower && tower->start && tower->turn && tower->autoPlay && tower->end && tower->back);
  FightTypeObject fight;
  fight.type = 10;
  fight.startType = 1;
  fight.data = Payload(json{{"level", 6}});
  tower->start(fight);
  ASSERT_TRUE(runUntil([&] { return !scenes.seen.empty(); }));
  EXPECT_EQ(server.requestsFor("initTollgate").front().body.value("level", 0), 6);
  // A result, a flight and a failed load all lead to the same scene.
  for (auto cause : {FightProxy::BackCause::Result, FightProxy::BackCause::Flee, FightProxy::BackCause::LoadError}) {
    tower->back(fight, nullptr, cause);
    EXPECT_EQ(scenes.last(), "scenes_pata_view");
  }
}

TEST_F(TowerRequests, ABackdropStaysAsSentWithoutAKnownStage) {
  struct Case {
    json firstRound;
    std::string b4;
  };
  // The backdrop b4 is replaced only if e9 names a stage in the table. A missing e9, a 0 and an
  // unknown 999999 leave "1;2" alone, while 810101 brings that stage's ids.
  const Case cases[] = {
      {{{"a1", 0}, {"b4", "1;2"}}, "1;2"},                    // no e9
      {{{"a1", 0}, {"e9", 0}, {"b4", "1;2"}}, "1;2"},         // e9 0
      {{{"a1", 0}, {"e9", 999999}, {"b4", "1;2"}}, "1;2"},    // a stage the tables lack
      {{{"a1", 0}, {"e9", 810101}, {"b4", "1;2"}}, "30001011;30001012"},
  };
  for (const Case& c : cases) {
    // The prepared reply stands in for the server's own, so only the round given here decides the
    // outcome.
    server.setNextAnswer("initTollgate", {{"result", 0}, {"data", json::object()}, {"round", json::array({c.firstRound})}});
    // Openings of earlier cases stay recorded, so each case waits for one more than before.
    const std::size_t before = scenes.seen.size();
    std::make_shared<FightiInitTollgateController>()->start(Payload(json{{"level", 6}}));
    ASSERT_TRUE(runUntil([&] { return scenes.seen.size() == before + 1; }));
    EXPECT_EQ(scenes.lastData()["round"][0].value("b4", ""), c.b4) << c.firstRound.dump();
  }
}

TEST_F(TowerRequests, TheDailyClaimRedrawsTheTowerAndItsCounterTakesZero) {
  // The signal and the callback write into one list, which shows that the tower is redrawn before
  // the caller is told.
  std::vector<std::string> order;
  engine::Connection c = GameSignals::pataSignal.add([&](const Payload& p) { order.push_back(p.name()); });
  Payload data;
  data.withAny("comFun", std::function<void()>([&] { order.push_back("comFun"); }));
  PataProxy::getInstance().getTotalReward(data);
  ASSERT_TRUE(runUntil([&] { return order.size() == 2; }));
  EXPECT_EQ(order, (std::vector<std::string>{"updata_pata_main_view", "comFun"}));
  EXPECT_EQ(server.requestsFor("getTotalReward").front().body.value("key", ""), signed_(""));
  // The counter falls from 1 to 0, so an update must not treat 0 as a missing value.
  EXPECT_EQ(user().pataAwardNum, 0) << "a counter of 0 is taken as sent";

  // Nothing left to claim: the refusal calls nothing.
  PataProxy::getInstance().getTotalReward(data);
  // A refusal calls nothing that could be waited for. The test waits until the server has counted
  // the second request and the client no longer has one running.
  ASSERT_TRUE(runUntil([&] { return server.requestCount("getTotalReward") == 2 && !GameConfig::getInstance().isRequestServer; }));
  EXPECT_EQ(order.size(), 2u);
}

TEST_F(TowerRequests, AOneTimeClaimBringsTheClaimedListBack) {
  int done = 0;
  Payload data(json{{"level", 3}, {"index", 1}});
  data.withAny("comFun", std::function<void()>([&] { ++done; }));
  // Level 3 is within the 5 reached and not among the claimed 1 and 2, so it can be claimed.
  EXPECT_EQ(PataProxy::getInstance().judgeSingleRewardStatus(3), 1);
  PataProxy::getInstance().getSingleReward(data);
  ASSERT_TRUE(runUntil([&] { return done == 1; }));
  const json body = server.requestsFor("getSingleReward").front().body;
  EXPECT_EQ(body.value("level", 0), 3);
  EXPECT_FALSE(body.contains("index")) << "the row index stays in the client";
  EXPECT_EQ(body.value("key", ""), signed_("3"));
  // The reply's record brought the new claimed list, which turns the state from 1 to 2 without a
  // reload.
  EXPECT_EQ(PataProxy::getInstance().judgeSingleRewardStatus(3), 2);
  EXPECT_EQ(user().money2, 250000 + 2000);
}

TEST_F(TowerRequests, TheRankingAsksTheRightPageAndFindsThePlayer) {
  auto& proxy = PataProxy::getInstance();
  // Type 1 asks for getTotalRank and type 2 for getTotalRankOwn. The type only picks the request
  // and is not sent, nor is start; num alone is sent and signed.
  proxy.sendPataRank(Payload(json{{"type", 1}, {"start", 0}, {"num", 20}}));
  ASSERT_TRUE(runUntil([&] { return pata.seen.size() == 1; }));
  EXPECT_EQ(pata.last(), "updata_pata_rand_list");
  const json body = server.requestsFor("getTotalRank").front().body;
  EXPECT_EQ(body.value("num", 0), 20);
  EXPECT_FALSE(body.contains("start"));
  EXPECT_FALSE(body.contains("type"));
  EXPECT_EQ(body.value("key", ""), signed_("20"));
  ASSERT_TRUE(proxy.pataRankArr);
  EXPECT_EQ(proxy.pataRankArr->front()->rank, 1);
  EXPECT_EQ(proxy.userRank, 6) << "five fixture rows stand above level 5";

  proxy.sendPataRank(Payload(json{{"type", 2}, {"start", 0}, {"num", 20}}));
  // Both kinds of page end in the same refresh signal.
  ASSERT_TRUE(runUntil([&] { return pata.seen.size() == 2; }));
  EXPECT_EQ(server.requestCount("getTotalRankOwn"), 1u);

  // A page without the player; then a reply without a page, which keeps it but still refreshes.
  server.setNextAnswer("getTotalRank", {{"result", 0}, {"data", json::object()},
                                        {"totalRank", json::array({{{"uId", 1}, {"rank", 1}}})}});
  proxy.sendPataRank(Payload(json{{"type", 1}, {"num", 20}}));
  ASSERT_TRUE(runUntil([&] { return pata.seen.size() == 3; }));
  // The new page replaces the old one, so the earlier rank 6 must not survive it.
  EXPECT_EQ(proxy.userRank, 0);
  server.setNextAnswer("getTotalRank", {{"result", 0}, {"data", json::object()}});
  proxy.sendPataRank(Payload(json{{"type", 1}, {"num", 20}}));
  ASSERT_TRUE(runUntil([&] { return pata.seen.size() == 4; }));
  // The one row of the page before is still there, although the view was told to refresh.
  EXPECT_EQ(proxy.pataRankArr->size(), 1u);
}

}  // namespace
}  // namespace dorvane
