// The arena state and its requests against the local test server in-process: the reward rows a
// rank is paid, the counters of each reply (a 0 is taken as sent, an absent field keeps its value),
// a rival's line-up rebuilt from its reply, the fixed arena backdrop, the ranked fight's own
// refusal, the free duel's current rival and turns, and the test server's athletics state and
// its ranking pages.

#include <gtest/gtest.h>

#include <string>

#include "application/controller/result/pvp/FightFreeAutoPvpController.h"
#include "application/controller/result/pvp/FightFreeEndPvpController.h"
#include "application/controller/result/pvp/FightFreePvpController.h"
#include "application/controller/result/pvp/FightInitFreePvpController.h"
#include "application/controller/result/pvp/FightRankPvpController.h"
#include "application/event/GameSignals.h"
#include "application/model/FreePKProxy.h"
#include "application/model/RankPKProxy.h"
#include "application/view/ui/components/card/RivalTeamEquip.h"
#include "tests/client/shop/ShopTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// Runs each request of the arena end to end: a test sends it through a proxy or a controller,
// pumps the client with runUntil until a recorded signal, prompt or callback shows that the reply
// was handled, and then reads the proxy's fields or the request body the server received. The test
// server answers from its fixtures unless setNextAnswer supplies the next reply or withState
// changes the fixture itself. RankPKProxy, FreePKProxy and GameConfig are singletons, so set-up
// and tear-down drop the proxies' state around each test. The signal recorders count from the
// start of the test, which is why later waits compare against a growing size.
class ArenaRequests : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    // The proxy outlives a test, so whatever an earlier one left is dropped before the reward
    // table is set.
    RankPKProxy::getInstance().dispose();
    RankPKProxy::getInstance().setRankAwardXml(shippedTable("rankAwardxml"));
    FreePKProxy::getInstance().dispose();
    GameConfig::getInstance().setPVPArenafBgXml(shippedTable("pvpArenaxml"));
    // Each request name maps to an identical path, so the tests can use one name for
    // setNextAnswer, requestsFor and requestCount.
    GameConfig::getInstance().setHttpInterface(
        {{"selectRankPvp", "selectRankPvp"}, {"addRankFightNum", "addRankFightNum"},
         {"clearRankFightTime", "clearRankFightTime"}, {"rivalLayout", "rivalLayout"},
         {"fightRankPvp", "fightRankPvp"}, {"selectRankListAll", "selectRankListAll"},
         {"selectRankList", "selectRankList"}, {"fightFreePvp", "fightFreePvp"}});
  }
  // Undoes the set-up in reverse: the proxies are emptied while the base fixture still stands, and
  // the base is torn down last.
  void TearDown() override {
    RankPKProxy::getInstance().dispose();
    FreePKProxy::getInstance().dispose();
    ShopFixture::TearDown();
  }
  // Wraps rankList in a successful reply, with result 0 and empty data. The caller leaves out a
  // field to test that it is absent, because nothing is filled in here.
  static json reply(json rankList) { return {{"result", 0}, {"data", json::object()}, {"rankList", rankList}}; }

  // GoogleTest builds a new fixture object per test, so these recorders start empty and a size in
  // a test counts that test's signals.
  Routed athletics{GameSignals::athleticsViewSignal};
  Routed scenes{GameSignals::scenesViewSignal};
  Routed popups{GameSignals::popupViewSignal};
};

// Looks up both the raw table row and the parsed reward for one rank, so a rank without a row must
// give a null row and a reward of zeros together.
TEST_F(ArenaRequests, RewardRowsCoverTheRanksAndPayTheirAmounts) {
  auto& proxy = RankPKProxy::getInstance();
  struct Case {
    int rank;
    int row;  // 0: none
    int coin, gold, prestige;
  };
  // The ranks sit on the edges of the table: 0 is below it, 21 and 99999 share the last row, and
  // 100000 is the first rank past it.
  for (const Case& c : {Case{0, 0, 0, 0, 0}, Case{1, 1, 125000, 200, 30000}, Case{3, 3, 75000, 50, 7500},
                        Case{4, 4, 50000, 0, 7000}, Case{21, 21, 20000, 0, 3000}, Case{500, 21, 20000, 0, 3000},
                        Case{99999, 21, 20000, 0, 3000}, Case{100000, 0, 0, 0, 0}}) {
    SCOPED_TRACE(c.rank);
    const json row = proxy.getRankAwardObj(c.rank);
    // The null check comes first because a rank without a row gives JSON null, on which value()
    // would throw.
    if (c.row == 0) EXPECT_TRUE(row.is_null());
    else EXPECT_EQ(row.value("id", 0), c.row);
    const auto reward = proxy.getRankReward(c.rank);
    EXPECT_EQ(reward.coin, c.coin);
    EXPECT_EQ(reward.gold, c.gold);
    EXPECT_EQ(reward.prestige, c.prestige);
  }
}

// The time left is the start plus 600 minus now, and it does not go below 0.
TEST_F(ArenaRequests, TheCoolDownRunsSixHundredSeconds) {
  auto& proxy = RankPKProxy::getInstance();
  proxy.rankPKTime = 1000;
  // 1000 + 600 - 1599 = 1, so the last second still counts as cooling; one second later, at 1600,
  // nothing is left.
  EXPECT_EQ(proxy.coolDownLeft(1599), 1);
  EXPECT_EQ(proxy.coolDownLeft(1000), 600);
  EXPECT_EQ(proxy.coolDownLeft(1600), 0);
  proxy.rankPKTime = 0;
  EXPECT_EQ(proxy.coolDownLeft(600), 0);
}

// Sends three requests in a row against the same proxy, so each reply is judged by what it changes
// in the state the one before it left.
TEST_F(ArenaRequests, TheChallengeListTakesItsCountersAndKeepsWhatIsAbsent) {
  auto& proxy = RankPKProxy::getInstance();
  // No answer is queued here, so the server's own fixture supplies the three rivals, rank 12 and
  // the 5 challenges left.
  proxy.sendSelectRankPvp();
  ASSERT_TRUE(runUntil([&] { return !athletics.seen.empty(); }));
  EXPECT_EQ(athletics.last(), "updata_rank_pk_fight_list");
  // The asserts on the pointer and the size stop the test before the indexing below could read
  // past the list.
  ASSERT_TRUE(proxy.rankPKFightArr);
  ASSERT_EQ(proxy.rankPKFightArr->size(), 3u);
  EXPECT_EQ((*proxy.rankPKFightArr)[1]->uName, "青衫客");
  EXPECT_EQ((*proxy.rankPKFightArr)[1]->headIcon(), 90000004);
  EXPECT_EQ(proxy.rankPKMyRank, 12);
  EXPECT_EQ(proxy.rankPKNum, 5);

  // An empty list empties; rank 0 keeps the rank; 0 counters are taken; no uTime keeps the start.
  proxy.rankPKTime = 1234;
  server.setNextAnswer("selectRankPvp", reply({{"list", json::array()}, {"uRank", 0}, {"uNum", 0}, {"buyNum", 0}}));
  proxy.sendSelectRankPvp();
  // The recorder still holds the first signal, so the second reply is handled when the size
  // reaches 2.
  ASSERT_TRUE(runUntil([&] { return athletics.seen.size() == 2; }));
  ASSERT_TRUE(proxy.rankPKFightArr);
  EXPECT_TRUE(proxy.rankPKFightArr->empty());
  // The two zeros are treated differently: uRank 0 leaves rank 12 in place, while uNum 0 replaces
  // the 5.
  EXPECT_EQ(proxy.rankPKMyRank, 12);
  EXPECT_EQ(proxy.rankPKNum, 0);
  EXPECT_EQ(proxy.rankPKTime, 1234);

  // No list and no counters: all stay.
  proxy.rankPKNum = 4;
  // Both counters are given non-zero values first, so a reply that wrongly reset an absent field
  // to 0 would be noticed.
  proxy.rankPKBuyNum = 2;
  server.setNextAnswer("selectRankPvp", reply({{"uRank", 7}}));
  proxy.sendSelectRankPvp();
  ASSERT_TRUE(runUntil([&] { return athletics.seen.size() == 3; }));
  // The list is still the empty one from the second reply; a reply without a list neither refills
  // it nor turns it into null.
  EXPECT_TRUE(proxy.rankPKFightArr->empty());
  EXPECT_EQ(proxy.rankPKMyRank, 7);
  EXPECT_EQ(proxy.rankPKNum, 4);
  EXPECT_EQ(proxy.rankPKBuyNum, 2);
}

// Checks two replies that treat zero in opposite ways: the purchase takes a 0 counter as the new
// value, while the clearing reply ignores a 0 time.
TEST_F(ArenaRequests, BoughtChallengesTakeZeroAsSentAndAClearedCoolDownNeedsATime) {
  auto& proxy = RankPKProxy::getInstance();
  // Starting both counters at 3 makes the zeros of the reply visible as a change.
  proxy.rankPKNum = 3;
  proxy.rankPKBuyNum = 3;
  server.setNextAnswer("addRankFightNum", reply({{"uNum", 0}, {"buyNum", 0}}));
  proxy.sendAddRankFightNum(Payload().with("num", 1));
  ASSERT_TRUE(runUntil([&] { return !athletics.seen.empty(); }));
  EXPECT_EQ(proxy.rankPKNum, 0);
  EXPECT_EQ(proxy.rankPKBuyNum, 0);
  ASSERT_EQ(server.requestsFor("addRankFightNum").size(), 1u);
  EXPECT_EQ(server.requestsFor("addRankFightNum")[0].body.value("num", 0), 1);

  // The null entry stands for a reply without uTime, so the loop covers a time of 0 and no time at
  // all.
  for (const json& time : {json(0), json()}) {
    proxy.rankPKTime = 50;
    server.setNextAnswer("clearRankFightTime", reply(time.is_null() ? json::object() : json{{"uTime", time}}));
    const auto before = athletics.seen.size();
    proxy.sendClearRankFightTime();
    // The signal comes even though the reply changes nothing, so the wait cannot hang on an
    // unchanged start time.
    ASSERT_TRUE(runUntil([&] { return athletics.seen.size() == before + 1; }));
    EXPECT_EQ(proxy.rankPKTime, 50);
  }
  // The time in the reply is not stored: 99 only tells that the cool-down was cleared, and the
  // start goes from 50 to 0.
  server.setNextAnswer("clearRankFightTime", reply({{"uTime", 99}}));
  proxy.sendClearRankFightTime();
  ASSERT_TRUE(runUntil([&] { return proxy.rankPKTime == 0; }));
}

// Feeds the same cards with equipment lists of three lengths, then a reply with no line-up, and
// checks the rebuilt team, the equipment and the popup signal each time.
TEST_F(ArenaRequests, ARivalLineUpIsRebuiltFromItsReply) {
  auto& proxy = RankPKProxy::getInstance();
  // Builds n lines of which the first holds equipId and the rest are empty, so that just the
  // number of lines differs between the cases.
  auto lines = [](std::size_t n, int equipId) {
    json out = json::array();
    for (std::size_t i = 0; i < n; ++i) out.push_back(i == 0 ? json{equipId} : json::array());
    return out;
  };
  // The outer keys 501 and 502 are the ids the line-up refers to; equipId names the table entry.
  // 99 has no such entry, so of the two pieces one survives.
  const json equipCard = {{"501", {{"equipId", 201001}, {"cardLevel", 3}}}, {"502", {{"equipId", 99}}}};
  const json guardCard = {{"105", {{"cardId", 100101}, {"cardLevel", 15}}}};
  // The length of 20 runs last, so the reply without a line-up that follows has filled data to
  // clear away.
  for (std::size_t n : {19u, 21u, 20u}) {
    SCOPED_TRACE(n);
    server.setNextAnswer("rivalLayout", {{"result", 0},
                                         {"data", json::object()},
                                         {"rivalData",
                                          {{"equipCard", equipCard},
                                           {"guardCard", guardCard},
                                           {"cardList", "0,105,0"},
                                           {"equipList", lines(n, 501)}}}});
    const auto before = popups.seen.size();
    // The name and level are taken from this payload, as the reply carries neither; they can be
    // read before the reply is pumped.
    proxy.sendRivalLayout(Payload().with("rivalId", 90002).with("uName", "青衫客").with("level", 18));
    ASSERT_TRUE(proxy.rivalUserInfo);
    EXPECT_EQ(proxy.rivalUserInfo->uName, "青衫客");
    EXPECT_EQ(proxy.rivalUserInfo->level(), 18);
    ASSERT_TRUE(runUntil([&] { return popups.seen.size() == before + 1; }));
    EXPECT_EQ(popups.last(), "popup_rival_team_view");
    ASSERT_TRUE(proxy.rivalEquipArray);
    ASSERT_EQ(proxy.rivalEquipArray->size(), 1u) << "an equipment missing from the table is skipped";
    // cardList "0,105,0" has three places, and 0 means nobody stands there, so one card remains.
    ASSERT_EQ(proxy.rivalTeamList.size(), 1u);
    // The team is keyed by place counted from 1, so 105 is found under 2. This assert matters
    // because operator[] on a map would insert an empty pointer for a missing key.
    ASSERT_TRUE(proxy.rivalTeamList.count(2));
    // The id is the key from guardCard, not the cardId 100101 inside it.
    EXPECT_EQ(proxy.rivalTeamList[2]->id, 105);
    EXPECT_EQ(proxy.rivalTeamList[2]->teamIndex, 2);
    EXPECT_GT(proxy.rivalTeamList[2]->hp, 0);
    // A list of the wrong length still gives a line, but an empty one; null is kept for a rival
    // without any equipment data.
    const auto line1 = RivalTeamEquip::getInstance().getTeamLineEquip(1);
    ASSERT_TRUE(line1) << "rival cards read the rival's equipment";
    EXPECT_EQ(line1->size(), n == 20 ? 1u : 0u);
    if (n == 20) {
      // The piece is keyed by 2 although it stands first in its line, so the key is not its place
      // in the list.
      EXPECT_EQ(line1->begin()->first, 2);
    }
  }
  // No line-up at all: nulls, and the popup still opens.
  server.setNextAnswer("rivalLayout", {{"result", 0}, {"data", json::object()}});
  // Taken again because the loop's own count went out of scope with the loop.
  const auto before = popups.seen.size();
  proxy.sendRivalLayout(Payload().with("rivalId", 90003));
  ASSERT_TRUE(runUntil([&] { return popups.seen.size() == before + 1; }));
  EXPECT_FALSE(proxy.rivalCardArray);
  EXPECT_FALSE(proxy.rivalEquipArray);
  // Null here, unlike the empty line that a list of 19 or 21 gives, so callers have to check the
  // pointer before reading it.
  EXPECT_FALSE(RivalTeamEquip::getInstance().getTeamLineEquip(1));
}

// Covers three replies to the same challenge: a normal fight, a fight in an unknown arena, and a
// refusal that sends the player back to the rank list.
TEST_F(ArenaRequests, ARankedFightGetsTheFixedBackdropAndRefusesAMovedRank) {
  // The test keeps no pointer to the controller, so handling the reply cannot depend on the caller
  // holding on to it.
  std::make_shared<FightRankPvpController>()->start(Payload().with("rivalId", 90002).with("rivalRank", 3));
  ASSERT_TRUE(runUntil([&] { return !scenes.seen.empty(); }));
  EXPECT_EQ(scenes.last(), "scenes_fight_view");
  const json& data = scenes.seen.back().value("data");
  EXPECT_EQ(data.value("type", 0), 2);
  EXPECT_EQ(data.value("isAuto", 0), 1);
  // The backdrop sits in b4 of the first round, and the value expected here is the one the arena
  // table supplies.
  EXPECT_EQ(data["round"][0].value("b4", ""), "30000001;30000002");
  const auto sent = server.requestsFor("fightRankPvp");
  ASSERT_EQ(sent.size(), 1u);
  // The rank the player saw is sent along with the rival.
  EXPECT_EQ(sent[0].body.value("rivalRank", 0), 3);

  // An arena missing from the table keeps the server's backdrop.
  server.setNextAnswer("fightRankPvp", {{"result", 0}, {"data", json::object()},
                                        {"round", json::array({{{"e9", 123}, {"b4", "1;2"}}})}});
  std::make_shared<FightRankPvpController>()->start(Payload().with("rivalId", 90002).with("rivalRank", 3));
  ASSERT_TRUE(runUntil([&] { return scenes.seen.size() == 2; }));
  EXPECT_EQ(scenes.seen.back().value("data")["round"][0].value("b4", ""), "1;2");

  // Any fight data is missing from this reply, so no third fight scene may be opened.
  server.setNextAnswer("fightRankPvp", {{"result", 500004}, {"data", json::object()}});
  // Set by hand so that the false seen below proves the refusal released the loading flag.
  GameConfig::getInstance().loadFight = true;
  std::make_shared<FightRankPvpController>()->start(Payload().with("rivalId", 90002).with("rivalRank", 3));
  ASSERT_TRUE(runUntil([&] { return !prompts.entries.empty(); }));
  EXPECT_FALSE(GameConfig::getInstance().loadFight);
  EXPECT_EQ(prompts.entries.back().content, "客户端信息不符，无法执行此操作！");
  // Plays the player's press on OK. The scene change is checked without pumping, so it has to
  // happen inside the call.
  prompts.entries.back().record->callOk();
  EXPECT_EQ(scenes.last(), "scenes_athletics_view");
  EXPECT_EQ(scenes.seen.back().value("data").value("eName", ""), "athletics_rank_pk_fight_view");
}

// Checks which parts of a turn come from the caller and which from the proxy: the cards are the
// caller's, the rival is the one chosen earlier.
TEST_F(ArenaRequests, TheFreeDuelKeepsItsRivalAndSendsTheTurnCards) {
  auto& free = FreePKProxy::getInstance();
  free.freePKArr = RankPKProxy::rivalsOf(json::array({{{"uId", 7}}, {{"uId", 8}}}));
  free.setCurrentRival(8);
  // 99 is not in the list, so the choice stays on 8 instead of becoming empty.
  free.setCurrentRival(99);
  ASSERT_TRUE(free.getCurrentRival());
  EXPECT_EQ(free.getCurrentRival()->uId, 8);

  free.sendFightFreePVP(nullptr);
  // Pumping until idle gives a request the chance to go out, without which the count of 0 would
  // prove nothing.
  runUntilIdle();
  EXPECT_EQ(server.requestCount("fightFreePvp"), 0u);

  // A reply with a round to play: one without is no answer the battle can use.
  server.setNextAnswer("fightFreePvp", {{"result", 0}, {"data", json::object()}, {"round", json::array({{{"a1", 1}}})}});
  bool back = false;
  Payload turn;
  // The payload deliberately names rival 1; the body checked below carries 8, so the proxy's
  // current rival overrides it.
  turn.with("biaoshiId", json::array({3, 5})).with("rivalId", 1);
  // getFun is called back with whether the turn was automatic. Storing the negation means that a
  // callback reporting true leaves back false and the wait fails.
  turn.withAny("getFun", std::function<void(bool)>([&](bool isAuto) { back = !isAuto; }));
  free.sendFightFreePVP(&turn);
  ASSERT_TRUE(runUntil([&] { return back; }));
  const auto sent = server.requestsFor("fightFreePvp");
  ASSERT_EQ(sent.size(), 1u);
  // The cards travel as JSON text, so the array 3, 5 arrives as the string "[3,5]" and not as an
  // array.
  EXPECT_EQ(sent[0].body.value("biaoshiId", ""), "[3,5]");
  EXPECT_EQ(sent[0].body.value("rivalId", 0), 8);
}

// Drives the four duel controllers against the server's script, first with an empty script and
// then with a filled one, and matches each reply to the part of the script it came from.
TEST_F(ArenaRequests, TheTestServerPlaysAFreeDuelTurnByTurnFromItsScriptAndRefusesOneWithout) {
  // The duel's requests are named here, since the fixture's own map has just one of these four.
  GameConfig::getInstance().setHttpInterface({{"initFreePvp", "initFreePvp"},
                                              {"fightFreePvp", "fightFreePvp"},
                                              {"fightFreeAutoPvp", "fightFreeAutoPvp"},
                                              {"fightFreeEndPvp", "fightFreeEndPvp"}});
  // Whatever duel script the fixtures ship, this one starts without any.
  server.withState([](testserver::GameState& s) { s.fixture("fight-duel") = json::object(); });
  std::make_shared<FightInitFreePvpController>()->start(Payload().with("rivalId", 90002));
  ASSERT_TRUE(runUntil([&] { return !prompts.entries.empty(); }));
  EXPECT_EQ(prompts.entries.back().content, "自由切磋未开启，请升级到10级") << "no duel script: the duel is closed";

  // turns and end are lists of round lists, one for each request, while auto is a single round
  // list. The r numbers have no other use here than to show which part was played.
  server.withState([](testserver::GameState& s) {
    s.fixture("fight-duel") = {{"start", {{{"e1", 2}, {"e9", 809001}, {"b4", "1;2"}}}},
                               {"turns", {{{{"r", 1}}}, {{{"r", 2}}}}},
                               {"auto", {{{"r", 9}}, {{"a1", 2}}}},
                               {"end", {{{{"r", 5}}}}}};
  });
  std::make_shared<FightInitFreePvpController>()->start(Payload().with("rivalId", 90002));
  // Waits for the scene itself rather than a prompt, because the refusal above already left an
  // entry in prompts.
  ASSERT_TRUE(runUntil([&] { return scenes.last() == "scenes_fight_view"; }));
  // Copied by value, so later signals cannot change what is checked.
  const json opening = scenes.seen.back().value("data");
  EXPECT_EQ(opening.value("type", 0), 2);
  // The script sent "1;2", so the value expected here was put in by the client.
  EXPECT_EQ(opening["round"][0].value("b4", ""), "30000001;30000002") << "arena 809001 takes the fixed backdrop";

  Routed reports{GameSignals::fightPVEReportSignal};
  int backs = 0;
  bool automatic = false;
  // Builds the payload of one turn. The callback captures backs and automatic by reference, so
  // both have to outlive the pumping below.
  auto turn = [&](json cards) {
    Payload p;
    p.with("biaoshiId", std::move(cards)).with("rivalId", 90002);
    p.withAny("getFun", std::function<void(bool)>([&](bool a) {
      ++backs;
      automatic = a;
    }));
    return p;
  };
  struct Step {
    std::function<void()> send;
    const char* name;
    int round;
    bool automatic;
  };
  // The order is part of the test: the end request between the two manual turns plays 5 and uses
  // up no turn, so the next manual one still gets 2. The automatic turn alone reports true.
  const Step steps[] = {
      {[&] { std::make_shared<FightFreePvpController>()->start(turn(json::array({3, 5}))); }, "fightFreePvp", 1, false},
      {[&] { std::make_shared<FightFreeEndPvpController>()->start(turn(json::array())); }, "fightFreeEndPvp", 5, false},
      {[&] { std::make_shared<FightFreePvpController>()->start(turn(json::array({4}))); }, "fightFreePvp", 2, false},
      {[&] { std::make_shared<FightFreeAutoPvpController>()->start(turn(json::array())); }, "fightFreeAutoPvp", 9, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const int before = backs;
    step.send();
    // The callback is the last thing waited for, so the report has to be recorded by the time it
    // is called.
    ASSERT_TRUE(runUntil([&] { return backs == before + 1; }))
        << "the server took the signed turn; prompts: " << ::testing::PrintToString(prompts.texts());
    EXPECT_EQ(reports.seen.back().value("round")[0].value("r", 0), step.round);
    EXPECT_EQ(automatic, step.automatic);
  }
  EXPECT_EQ(server.requestsFor("fightFreePvp")[0].body.value("biaoshiId", ""), "[3,5]");
}

// Replaces the server's athletics fixture and reads it back through the list request and both
// ranking requests.
TEST_F(ArenaRequests, TheTestServerTakesTheAthleticsStateWhenItIsThereAndPagesItsRanking) {
  auto& proxy = RankPKProxy::getInstance();
  server.withState([](testserver::GameState& s) {
    json ranking = json::array();
    // Ranks 1 to 5 stand at positions 0 to 4, which makes a page's offset readable from its ranks.
    for (int rank = 1; rank <= 5; ++rank) ranking.push_back({{"uId", 70000 + rank}, {"uName", "r"}, {"rank", rank}});
    s.fixture("athletics") = {{"uRank", 3}, {"uNum", 2}, {"uTime", 0}, {"buyNum", 1},
                              {"rivals", {{{"uId", 70001}, {"rank", 1}}}}, {"ranking", ranking}};
  });
  proxy.sendSelectRankPvp();
  ASSERT_TRUE(runUntil([&] { return !athletics.seen.empty(); }));
  // 3, 2 and 1 differ from each other, so a counter stored in the wrong field would fail.
  EXPECT_EQ(proxy.rankPKMyRank, 3);
  EXPECT_EQ(proxy.rankPKNum, 2);
  EXPECT_EQ(proxy.rankPKBuyNum, 1);
  ASSERT_TRUE(proxy.rankPKFightArr);
  ASSERT_EQ(proxy.rankPKFightArr->size(), 1u);
  EXPECT_EQ((*proxy.rankPKFightArr)[0]->uId, 70001);

  // The two types ask different addresses for the same page; the counts at the end show one
  // request on each.
  for (int type : {1, 2}) {
    SCOPED_TRACE(type);
    const auto before = athletics.seen.size();
    // start counts from 0: starting at 1 and taking 3 skips rank 1 and stops before rank 5.
    proxy.sendSelectRankPKRand(Payload().with("type", type).with("start", 1).with("num", 3));
    ASSERT_TRUE(runUntil([&] { return athletics.seen.size() == before + 1; }));
    EXPECT_EQ(athletics.last(), "updata_rank_pk_rank_list");
    ASSERT_TRUE(proxy.rankPKRankArr);
    std::vector<int> ranks;
    for (const auto& r : *proxy.rankPKRankArr) ranks.push_back(r->rank);
    EXPECT_EQ(ranks, (std::vector<int>{2, 3, 4})) << "three entries from the second";
  }
  EXPECT_EQ(server.requestCount("selectRankListAll"), 1u);
  EXPECT_EQ(server.requestCount("selectRankList"), 1u);
}

}  // namespace
}  // namespace dorvane
