// The wanted and bandit state and requests against the local test server in-process: the instance
// table and the bandit list, the poster's opening, the step request's own error route, the two
// replays with their silver and experience and their ways back, the bandit fight's outcome, and
// the cool-down purchase.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/controller/resources/TableKeeper.h"
#include "application/model/CounterpartProxy.h"
#include "application/vo/object/AwardObject.h"
#include "application/vo/object/TollgateObject.h"
#include "tests/client/wanted/WantedTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

class WantedRequests : public WantedFixture {
 protected:
  // The fight dispatcher's way back after the result, as the battle raises it.
  void leaveTheBattle(int kind) {
    // Runs the way back registered for the fight's kind without playing the battle. The checks
    // stop only this helper, not the test that calls it, so callers go on to check the scene
    // themselves.
    const auto& fight = FightProxy::getInstance().currentFightType;
    ASSERT_TRUE(fight);
    ASSERT_EQ(fight->type, kind);
    const FightProxy::Kind* entry = FightProxy::getInstance().kind(kind);
    ASSERT_TRUE(entry && entry->back);
    entry->back(*fight, nullptr, FightProxy::BackCause::Result);
  }
  // Returns the outcome instead of asserting, so that a caller can stop its own test. On a timeout
  // it reports the last prompt, which often tells why the fight was refused.
  bool fightOpened() {
    const bool opened = runUntil([&] { return scenes.last() == "scenes_fight_view"; });
    if (!opened) ADD_FAILURE() << "prompt: " << lastPrompt() << ", scene: " << scenes.last();
    return opened;
  }
  // The fight of a bandit met on the road (type 0), answered with `data`; the bandit's record.
  std::shared_ptr<json> fightMetBandit(const json& data) {
    // The answer has to be set before the request goes out. The helper does not wait for the
    // reply, so the record still holds its old values until the caller has seen the fight open.
    server.setNextAnswer("fightBandit", {{"result", 0}, {"data", data}});
    auto record = std::make_shared<json>(bandit(7001, 300002, 100, 100, 999'000, 3600));
    BanditsProxy::getInstance().sendFight(
        Payload().with("banditId", 7001).with("type", 0).withAny("data", Payload().withAny("bandit", record)));
    return record;
  }
  // Confirms each award popup as it comes, to the end of the sequence.
  void completeAwards() {
    // The list is emptied before complete() runs, because completing one popup may raise the next
    // at once. Clearing afterwards would lose that popup and end the loop early. The local pointer
    // keeps the award alive meanwhile.
    while (!awards.empty()) {
      auto a = awards.back();
      awards.clear();
      a->complete();
    }
  }
  std::vector<std::shared_ptr<AwardObject>> awards;
  // The listener stores into awards, which is therefore declared before it. A test that loops over
  // cases clears that list itself.
  engine::Connection awardLog = GameSignals::AwardSignal.add([this](const std::shared_ptr<AwardObject>& a) {
    awards.push_back(a);
  });
};

TEST_F(WantedRequests, TheInstanceTableGivesCopiesThatTheServerStateOverwrites) {
  auto& proxy = WantedProxy::getInstance();
  auto shipped = proxy.getManted(kWantedInstance);
  EXPECT_EQ(shipped->stepNum, 10);
  EXPECT_DOUBLE_EQ(shipped->resetCost, 100);
  shipped->stepNum = 3;
  EXPECT_EQ(proxy.getManted(kWantedInstance)->stepNum, 10) << "every call a fresh copy";
  const auto unknown = proxy.getManted(1)->toJson();
  EXPECT_EQ(unknown, WantedObject().toJson()) << "an id the table lacks: every field empty";

  // The row found by instanceId is the base and the given fields go over it: currStep comes from
  // the argument, stepNum 10 from the table. A key that is no field is dropped.
  auto live = proxy.recordOf({{"instanceId", kWantedInstance}, {"currStep", 3}, {"noSuchField", 9}});
  EXPECT_EQ(live->currStep, 3);
  EXPECT_EQ(live->stepNum, 10) << "the table's row below";
  EXPECT_FALSE(live->toJson().contains("noSuchField"));
}

TEST_F(WantedRequests, TheTableTheLoaderKeptIsTakenOnFirstUse) {
  // Puts a table with a single row where the loader leaves it. Nothing is handed to the proxy, so
  // only the lookup below can fetch it.
  TableKeeper::getInstance().keep(
      "instancexml", {std::make_shared<engine::XmlDocument>(engine::XmlDocument::parse(
                          R"(<instances><instances instanceId="809999" stepNum="4" resetCost="30"/></instances>)")),
                      std::nullopt});
  auto& proxy = WantedProxy::getInstance();
  EXPECT_EQ(proxy.getManted(809999)->stepNum, 4);
  EXPECT_FALSE(TableKeeper::getInstance().has("instancexml")) << "taken, not copied";
  EXPECT_EQ(proxy.getManted(kWantedInstance)->stepNum, 0) << "the kept table replaced the one before";
  proxy.setMantedList(nullptr);
  EXPECT_EQ(proxy.getManted(809999)->stepNum, 4) << "no table: nothing changes";
  // The proxy holds whichever table was set last, so handing it the shipped one makes the wanted
  // instance known again.
  proxy.setMantedList(shippedTable("instancexml"));
  EXPECT_EQ(proxy.getManted(kWantedInstance)->stepNum, 10);
}

TEST_F(WantedRequests, TheBanditListIsNewestFirstWithMonstersAttachedAndGoesAtLogout) {
  auto& proxy = BanditsProxy::getInstance();
  // The meeting times 100, 300 and 200 are neither rising nor falling, so the expected order 2, 3,
  // 1 can come only from sorting. Monster 999999 has no row in the table, yet its bandit must stay
  // in the list.
  proxy.setBanditsArr(json::array({bandit(1, 300002, 50, 100, 100, 60), bandit(2, 999999, 50, 100, 300, 60),
                                   bandit(3, 301001, 50, 100, 200, 60)}));
  ASSERT_EQ(proxy.getBanditsArr().size(), 3u);
  std::vector<int> order;
  for (const auto& b : proxy.getBanditsArr()) order.push_back(b->value("banditId", 0));
  EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
  EXPECT_FALSE(BanditsProxy::monsterOf(*proxy.getBanditsArr()[0])) << "a monster the table lacks";
  ASSERT_TRUE(BanditsProxy::monsterOf(*proxy.getBanditsArr()[1]));
  EXPECT_EQ(BanditsProxy::monsterOf(*proxy.getBanditsArr()[1])->monsterName, "黑风寨主");
  proxy.setBanditsArr(json());
  EXPECT_EQ(proxy.getBanditsArr().size(), 3u) << "no list: nothing changes";

  // A chosen bandit is set so that the logout has one to clear. Otherwise the last check would
  // pass on a pointer that was never filled.
  proxy.bandits = proxy.getBanditsArr()[0];
  AppModelList::getInstance().cdataModel().bowOut();
  EXPECT_TRUE(proxy.getBanditsArr().empty());
  EXPECT_FALSE(proxy.bandits);
}

TEST_F(WantedRequests, AWantedStageOpensThePosterOfItsInstance) {
  auto toll = TollgateProxy::getInstance().geTtollgateItem(kWantedStage);
  ASSERT_TRUE(toll);
  // The stage record goes along in the payload and comes back in the scene's data as toll, so the
  // poster need not look it up again.
  CounterpartProxy::getInstance().sendGetManted(Payload().with("pid", kWantedStage).withAny("toll", toll));
  ASSERT_TRUE(runUntil([&] { return scenes.last() == "scenes_wanted_view"; }));
  const auto sent = server.requestsFor("getInstance");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body.value("pid", 0), kWantedStage);
  EXPECT_EQ(sent[0].body.value("uid", 0), kVeteranId);

  const json open = scenes.lastData();
  EXPECT_EQ(open.value("name", ""), "all_wanted_view");
  const json& screen = open["data"];
  EXPECT_EQ(screen["wanted"].value("instanceId", 0), kWantedInstance);
  EXPECT_EQ(screen["wanted"].value("stepNum", 0), 10) << "the table's row under the server's state";
  EXPECT_EQ(screen["wanted"].value("bossId", 0), 302002);
  EXPECT_EQ(screen["toll"].value("timeBgA", 0), toll->timeBgA);
  // The instance's own progress travels apart from the wanted record, which joins the table's row
  // with the server's state.
  EXPECT_EQ(screen["data"], (json{{"currTime", 100}, {"currStep", 0}}));
}

TEST_F(WantedRequests, AStepErrorShowsItsTextNeverTheReLoginPromptAndReleasesTheCaller) {
  // The instance is opened first, and the step requests below refer to it.
  CounterpartProxy::getInstance().sendGetManted(Payload().with("pid", kWantedStage));
  ASSERT_TRUE(runUntilIdle());
  int failed = 0;
  json step;
  // Sends one step request with both ways out: returnFun keeps the step of a good reply, and
  // returnNoFun counts the failures.
  auto go = [&] {
    CounterpartProxy::getInstance().sendMantedFitht(
        Payload()
            .with("instanceId", kWantedInstance)
            .withAny("returnFun", std::function<void(const json&)>([&](const json& s) { step = s; }))
            .withAny("returnNoFun", std::function<void()>([&] { ++failed; })));
    ASSERT_TRUE(runUntilIdle());
  };
  go();
  EXPECT_EQ(step.value("currStep", 0), 1);
  EXPECT_EQ(step.value("event", 0), 2) << "the fixture's first event";

  const std::size_t before = prompts.entries.size();
  // 110002 has a text in the prompt table and 500 has none. The caller is released both times, so
  // two failures are counted although only one prompt appears.
  for (const json& result : {json(110002), json(500)}) {
    server.setNextAnswer("getStep", {{"result", result}, {"data", json::object()}});
    go();
  }
  EXPECT_EQ(failed, 2);
  ASSERT_EQ(prompts.entries.size(), before + 1) << "an id the table lacks shows nothing, not the re-login";
  EXPECT_EQ(prompts.entries.back().content, "嫌犯已被抓捕");
}

TEST_F(WantedRequests, TheWantedReplayCarriesSilverAndExperienceAndItsFlagLeadsBack) {
  struct Case {
    int flag;
    const char* view;
    json step;
    int wantedState;
    int wantedStep;  // the poster's own step count
  };
  // Flag 0 goes back to the step screen with its event cleared to 0. Flag 1 is the catch: the
  // poster opens with wantedState 1 and its step count filled from 3 to 10. Flag 2 goes back to
  // the step screen with event 3 left as it was, so the same step can be tried again.
  const Case cases[] = {
      {0, "setp_wanted_view", {{"currStep", 3}, {"currTime", 70}, {"event", 0}, {"groupId", 860001}}, 0, 3},
      {1, "all_wanted_view", json(), 1, 10},
      {2, "setp_wanted_view", {{"currStep", 3}, {"currTime", 70}, {"event", 3}, {"groupId", 860001}}, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    // The cases share the proxies and the logs, so the last fight, its scenes and its awards are
    // cleared before the next reply is set.
    resetFight();
    scenes.seen.clear();
    awards.clear();
    server.setNextAnswer("fightMonster",
                         {{"result", 0},
                          {"data",
                           {{"round", json::array({{{"a1", 0}}, {{"a1", 2}, {"f0", 1}}})},
                            {"money", 300},
                            {"exp", 40},
                            {"cards", json::array({102519})},
                            {"flag", c.flag}}}});
    auto wanted = WantedProxy::getInstance().getManted(kWantedInstance);
    ASSERT_EQ(wanted->stepNum, 10);
    // Step 3 of 10 leaves a gap, so a count filled by the catch can be told from one carried along
    // unchanged.
    wanted->currStep = 3;
    json screen = {{"wanted", wanted->toJson()},
                   {"toll", {{"pointId", kWantedStage}}},
                   {"pathArr", {30001023, 30001024}},
                   {"data", {{"currStep", 3}, {"currTime", 70}, {"event", 3}, {"groupId", 860001}}}};
    // The screen in data is not for the server: it waits with the fight, and the way back builds
    // the wanted scene from it.
    CounterpartProxy::getInstance().sendFightMonster(Payload()
                                                         .with("instanceId", kWantedInstance)
                                                         .with("groupId", 860001)
                                                         .with("pointId", kWantedStage)
                                                         .withAny("data", Payload(screen)));
    ASSERT_TRUE(fightOpened());
    const json battle = scenes.lastData();
    EXPECT_EQ(battle.value("type", 0), 1);
    EXPECT_EQ(battle.value("isAuto", 0), 1);
    // The two entries of pathArr are joined with a semicolon and written into the first round,
    // from which the battle takes its backdrops.
    EXPECT_EQ(battle["round"][0].value("b4", ""), "30001023;30001024") << "the wanted stage's backdrops";
    // The reply's money 300 and exp 40 are written into the last round, not the first.
    EXPECT_EQ(battle["round"][1].value("f2", -1), 300) << "silver";
    EXPECT_EQ(battle["round"][1].value("f3", -1), 40) << "experience";
    EXPECT_EQ(server.requestsFor("fightMonster").back().body.value("groupId", 0), 860001);

    leaveTheBattle(7);
    ASSERT_EQ(scenes.last(), "scenes_wanted_view");
    const json back = scenes.lastData();
    EXPECT_EQ(back.value("name", ""), c.view);
    EXPECT_EQ(back["data"]["wanted"].value("wantedState", -1), c.wantedState);
    EXPECT_EQ(back["data"]["wanted"].value("currStep", -1), c.wantedStep) << "a catch fills the step count";
    // A null step in the case means that the key must be absent, which is stricter than being
    // empty.
    if (c.step.is_null()) EXPECT_FALSE(back["data"].contains("data")) << "the poster gets no step record";
    else EXPECT_EQ(back["data"]["data"], c.step);
    ASSERT_FALSE(awards.empty()) << "the cards are shown as awards";
    EXPECT_EQ(awards[0]->exp, 40);
    // A handler left behind would also run at the end of the next fight, with the data of this
    // one.
    EXPECT_EQ(GameSignals::fightWantedSignal.numListeners(), 0u) << "the end handler went";
  }
}

TEST_F(WantedRequests, ABanditFightFromTheListSendsItsTypeUnsignedAndChangesTheListsRecord) {
  meetBandits(json::array({bandit(7001, 300002, 40, 100, 999'000, 3600)}));
  int cd = -1;
  // The starting value of -1 shows that the callback ran, since the cool-down it reports is 0.
  BanditsProxy::getInstance().sendBandits(Payload().withAny("completeFun", std::function<void(int)>([&](int t) { cd = t; })));
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(cd, 0);
  EXPECT_NE(scenes.last(), "scenes_bandits_view") << "a completion takes the reply instead of the scene";
  ASSERT_EQ(BanditsProxy::getInstance().getBanditsArr().size(), 1u);
  // A shared pointer to the list's own entry, taken before the fight. The checks after the reply
  // read through it, so they fail if the proxy stores the outcome in a new record.
  auto record = BanditsProxy::getInstance().getBanditsArr()[0];

  auto returnFun = std::function<void()>([] {});
  BanditsProxy::getInstance().sendFight(Payload()
                                            .with("banditId", 7001)
                                            .with("type", 1)
                                            .withAny("data", Payload().withAny("bandit", record).withAny("returnFun", returnFun)));
  ASSERT_TRUE(fightOpened());
  const auto sent = server.requestsFor("fightBandit");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body.value("type", -1), 1);
  EXPECT_EQ(record->value("currHp", -1), 0) << "the very record the list holds";
  // Checked before the battle is left: the outcome is written when the reply arrives, not when the
  // player comes back.
  EXPECT_EQ(record->value("state", -1), 1) << "caught before the battle plays";
  // Checked apart from the name, because an empty killer would equal an empty player name and let
  // the next line pass.
  EXPECT_FALSE(record->value("killer", "").empty());
  EXPECT_EQ(record->value("killer", ""), AppModelList::getInstance().cdataModel().userObject->uName)
      << "the catch brought experience and silver: the player's name";
  EXPECT_EQ(scenes.lastData()["round"][0].value("b4", ""), "30001011;30001012") << "the bandit's stage";

  leaveTheBattle(5);
  ASSERT_EQ(scenes.last(), "scenes_bandits_view");
  const Payload* back = scenes.seen.back().get<Payload>("data");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name(), "bandits_list_view");
  EXPECT_EQ(back->value("time"), 300) << "the fight's cool-down";
  // The caller's returnFun has to survive the fight, so that the reopened list can still lead back
  // to where it was opened from.
  EXPECT_TRUE(back->fn<void()>("returnFun"));
}

TEST_F(WantedRequests, ABanditFightsInDataErrorIsShownOnceThePlayerIsBack) {
  for (const bool withCards : {false, true}) {
    SCOPED_TRACE(withCards);
    resetFight();
    scenes.seen.clear();
    awards.clear();
    // The reply itself succeeds, so the fight opens. The 700006 stands inside its data and has to
    // be kept until the battle is over. Experience of 50 with silver of 0 leaves the killer empty,
    // as both are needed for a name.
    json data = {{"round", json::array({{{"a1", 2}}})}, {"currHp", 60}, {"fightCD", 300}, {"leftTime", 500},
                 {"exp", 50},  {"money", 0},  {"pointId", 810101}, {"result", 700006}};
    if (withCards) data["cards"] = json::array({102519});
    auto record = fightMetBandit(data);
    ASSERT_TRUE(fightOpened());
    // The default "unset" tells a missing killer from one that was written as empty text.
    EXPECT_EQ(record->value("killer", "unset"), "") << "experience without silver names no killer";
    EXPECT_EQ(record->value("state", -1), 0);
    // Counted before leaving, so that the prompt is seen to come from the way back or from the end
    // of the awards.
    const std::size_t before = prompts.entries.size();
    leaveTheBattle(5);
    const Payload* back = scenes.seen.back().get<Payload>("data");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name(), "random_bandits_view");
    ASSERT_TRUE(back->shared<json>("bandit"));
    EXPECT_EQ(back->shared<json>("bandit")->value("currHp", 0), 60);
    // With cards the error must wait until the last award is confirmed. Without them nothing
    // delays it, and the count below expects it at once.
    if (withCards) {
      EXPECT_EQ(prompts.entries.size(), before) << "not before the awards";
      ASSERT_FALSE(awards.empty());
      completeAwards();
    }
    ASSERT_EQ(prompts.entries.size(), before + 1);
    EXPECT_EQ(prompts.entries.back().content, "背包已满，奖励放于礼包奖励中");
  }
}

TEST_F(WantedRequests, ABanditFightWithoutCardsLeavesAPendingLevelUpForLater) {
  auto& upgrade = UserUpgradeProxy::getInstance();
  for (const bool withCards : {false, true}) {
    SCOPED_TRACE(withCards);
    resetFight();
    awards.clear();
    json data = {{"round", json::array({{{"a1", 2}}})}, {"currHp", 60}, {"fightCD", 300}, {"pointId", 810101}};
    if (withCards) data["cards"] = json::array({102519});
    fightMetBandit(data);
    ASSERT_TRUE(fightOpened());
    // Set by hand once the fight is open, as if its reply had raised the player's level. Leaving
    // the battle then finds a level-up that has not been shown.
    upgrade.isHadUserUpgrade = true;
    upgrade.upgradeLevel = 12;
    leaveTheBattle(5);
    ASSERT_EQ(scenes.last(), "scenes_bandits_view");
    if (withCards) {
      ASSERT_FALSE(awards.empty());
      completeAwards();
      // Either state will do, because the show may still be running or may already have taken the
      // pending flag.
      EXPECT_TRUE(upgrade.isUserUpgradeRun || !upgrade.isHadUserUpgrade) << "the show started at the end of the awards";
    } else {
      EXPECT_TRUE(awards.empty());
      EXPECT_TRUE(upgrade.isHadUserUpgrade) << "no awards, no level-up show";
      EXPECT_EQ(upgrade.upgradeLevel, 12);
      EXPECT_FALSE(upgrade.isUserUpgradeRun);
    }
    // The pass without cards leaves its level-up pending on purpose. It has to go here, or the
    // next pass would start with it.
    upgrade.dispose();
  }
}

TEST_F(WantedRequests, ABoughtCoolDownIsZeroWhateverTheReplySays) {
  // The reply names 120 seconds, a value that differs from both the expected 0 and the starting
  // -1, so each wrong source of the number would show.
  server.setNextAnswer("buyCD", {{"result", 0}, {"data", {{"fightCD", 120}}}});
  int cd = -1;
  BanditsProxy::getInstance().sendBuyCD(Payload().withAny("completeFun", std::function<void(int)>([&](int t) { cd = t; })));
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(cd, 0);
}

}  // namespace
}  // namespace dorvane
