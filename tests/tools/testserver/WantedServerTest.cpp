// The wanted and bandit answers: a chase's steps bring the events in turn and refuse a caught
// suspect, a reset costs the resets used times the price, bandits flee and the cool-down ends on
// the server clock, a fight takes HP off, pays what it names and catches at 0, a cleared cool-down
// is paid, and a bandit met on a sweep runs from its meeting with the cool-down the sweep
// announced.

#include <string>

#include "tests/tools/testserver/ServerTest.h"

namespace testserver::test {
namespace {

// kStage is the pid that opens a poster; kInstance names the opened chase in steps, fights and
// resets.
constexpr int kStage = 810204;
constexpr int kInstance = 809202;

// Drives the wanted and bandit routes as one entered role. Where a test needs a certain bandit or
// balance, it writes the state directly through meet or setIngots instead of playing up to it.
class WantedServer : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        const json entered = enterFixtureRole();
        uid = entered["data"]["user"]["uId"].get<int>();
        tid = entered["data"]["tId"].get<std::string>();
    }
    // Adds the uid and tid fields ahead of the request's own. The keys are lower case here, while
    // initPve is posted with uId and tId.
    Answer ask(const std::string& name, const Fields& extra = {}) {
        Fields fields = {{"uid", uid}, {"tid", tid}};
        fields.insert(fields.end(), extra.begin(), extra.end());
        return post(name, signedBody(fields));
    }
    // Replaces the whole list, so a test decides each bandit's age, HP and state.
    void meet(const json& list) {
        server.withState([&](GameState& s) { s.scratch(uid, "bandits")["list"] = list; });
    }
    void setIngots(int ingots) {
        server.withState([&](GameState& s) {
            s.playerData(*s.findRole(1001, 8001))["user"]["money1"] = ingots;
        });
    }
    int uid = 0;
    std::string tid;
};

TEST_F(WantedServer, StepsBringTheEventsInTurnAndACaughtSuspectEndsTheChase) {
    EXPECT_EQ(ask("getStep", {{"instanceId", kInstance}}).result(), 110003) << "no chase opened yet";
    Answer poster = ask("getInstance", {{"pid", kStage}});
    ASSERT_EQ(poster.result(), 0) << poster.text;
    EXPECT_EQ(poster.data()["wanted"].value("bossId", 0), 302002);
    EXPECT_EQ(poster.data().value("currTime", 0), 100);
    // This refusal must not disturb the chase already open: the steps below still count from 1.
    EXPECT_EQ(ask("getInstance", {{"pid", 810101}}).result(), 110003) << "not a wanted stage";

    // Step n brings event n % 6 + 1: step 5 gives 6, step 6 gives 1 and step 7 gives 2 again.
    // Seven steps are the fewest that show a full turn and its restart.
    const int events[] = {2, 3, 4, 5, 6, 1, 2};
    for (int i = 0; i < 7; ++i) {
        Answer step = ask("getStep", {{"instanceId", kInstance}});
        ASSERT_EQ(step.result(), 0) << step.text;
        EXPECT_EQ(step.data().value("currStep", 0), i + 1);
        EXPECT_EQ(step.data().value("event", 0), events[i]) << i;
    }
    Answer boss = ask("fightMonster", {{"instanceId", kInstance}, {"groupId", 860021}});
    ASSERT_EQ(boss.result(), 0) << boss.text;
    EXPECT_EQ(boss.data().value("flag", -1), 1);
    EXPECT_FALSE(boss.data()["round"].empty()) << "the rounds inside the data";
    // Catching the boss closes the chase to further steps with a code of its own, 110002, unlike
    // the 110003 for a chase never opened.
    EXPECT_EQ(ask("getStep", {{"instanceId", kInstance}}).result(), 110002);
    EXPECT_EQ(ask("getInstance", {{"pid", kStage}}).data()["wanted"].value("wantedState", 0), 1) << "the stamp";
}

// A chase's fight pays what its reply names, as the result shows it: the monster's silver and
// experience, the boss's card besides.
TEST_F(WantedServer, AChaseFightPaysTheSilverExperienceAndCardsItsReplyNames) {
    ask("getInstance", {{"pid", kStage}});
    struct Case {
        const char* who;
        int groupId;
        std::size_t cards;
    };
    // Both fights run in the same chase, so the record is read again before each one; otherwise
    // the boss's check would include the monster's pay.
    for (const Case& c : {Case{"monster", 860001, 0}, Case{"boss", 860021, 1}}) {
        json before;
        // Assigning to a json copies the record, so the fight that follows cannot change the
        // baseline.
        server.withState([&](GameState& s) { before = s.playerData(*s.findRoleById(uid)); });
        Answer fought = ask("fightMonster", {{"instanceId", kInstance}, {"groupId", c.groupId}});
        ASSERT_EQ(fought.result(), 0) << c.who << ": " << fought.text;
        const json& user = fought.data().at("user");
        // Without this, a fight that named and paid 0 silver would pass the balance check below.
        EXPECT_GT(fought.data().value("money", 0), 0) << c.who;
        EXPECT_EQ(user.value("money2", 0LL), before["user"].value("money2", 0LL) + fought.data().value("money", 0)) << c.who;
        EXPECT_EQ(user.value("exp", 0LL), before["user"].value("exp", 0LL) + fought.data().value("exp", 0)) << c.who;
        EXPECT_EQ(fought.data().value("guardCard", json::object()).size(), c.cards) << c.who << ": the card as an owned copy";
    }
}

// The price works out at 100 ingots for each reset already used: 0, then 100, then 200. From 150
// ingots the balance stays at 150, drops to 50, and the third reset is refused.
TEST_F(WantedServer, AResetCostsTheResetsUsedTimesThePriceAndBringsTheNextSuspect) {
    ask("getInstance", {{"pid", kStage}});
    setIngots(150);
    Answer free = ask("resetInstance", {{"instanceId", kInstance}});
    ASSERT_EQ(free.result(), 0) << free.text;
    EXPECT_EQ(free.data()["wanted"].value("resetNum", 0), 1);
    EXPECT_EQ(free.data()["wanted"].value("bossId", 0), 302001);
    EXPECT_EQ(free.data()["user"].value("money1", 0), 150) << "the first is free";
    Answer paid = ask("resetInstance", {{"instanceId", kInstance}});
    ASSERT_EQ(paid.result(), 0) << paid.text;
    EXPECT_EQ(paid.data()["user"].value("money1", 0), 50);
    EXPECT_EQ(ask("resetInstance", {{"instanceId", kInstance}}).result(), 600002) << "200 ingots asked, 50 held";
}

TEST_F(WantedServer, BanditsFleeAndTheCoolDownEndsOnTheServerClock) {
    // Both bandits were met 100 s ago. The first has 160 - 100 = 60 s left; the second had only 50
    // s and must be reported as fled, though its stored state is still 0.
    meet(json::array({{{"banditId", 1}, {"monsterId", 300002}, {"currHp", 60}, {"totalHp", 100}, {"state", 0},
                       {"ctime", kServerTime - 100}, {"leftTime", 160}},
                      {{"banditId", 2}, {"monsterId", 300002}, {"currHp", 60}, {"totalHp", 100}, {"state", 0},
                       {"ctime", kServerTime - 100}, {"leftTime", 50}}}));
    Answer list = ask("getBandit");
    ASSERT_EQ(list.result(), 0) << list.text;
    EXPECT_EQ(list.data()["bandits"][0].value("leftTime", 0), 60);
    EXPECT_EQ(list.data()["bandits"][1].value("state", 0), 2) << "fled";
    EXPECT_EQ(ask("fightBandit", {{"banditId", 2}}).result(), 700003);
    EXPECT_EQ(ask("fightInvite", {{"banditId", 2}}).result(), 700003);

    Answer hit = ask("fightBandit", {{"banditId", 1}});
    ASSERT_EQ(hit.result(), 0) << hit.text;
    // A hit takes 40 HP: 60 - 40 = 20.
    EXPECT_EQ(hit.data().value("currHp", -1), 20);
    EXPECT_EQ(hit.data().value("money", -1), 0) << "silver only for the catch";
    EXPECT_EQ(hit.data().value("fightCD", 0), 300);
    EXPECT_EQ(ask("fightBandit", {{"banditId", 1}}).result(), 700001) << "cooling down";
    EXPECT_EQ(ask("getBandit").data().value("fightCD", 0), 300);

    // One ingot is the exact price: 300 s is 5 minutes at 10 hundredths, 50 hundredths in all,
    // which counts as no whole ingot, plus 1.
    setIngots(1);
    EXPECT_EQ(ask("buyCD").result(), 0) << "300 s cost one ingot";
    // The purse is empty too by now, yet the answer is 700005 and not the 600002 that a reset
    // gives for too few ingots, so the missing cool-down decides.
    EXPECT_EQ(ask("buyCD").result(), 700005) << "nothing left to buy";
    // Possible at once only because the cool-down was bought off. A 40 HP hit on the 20 left stops
    // at 0, which is the catch.
    Answer caught = ask("fightBandit", {{"banditId", 1}});
    ASSERT_EQ(caught.result(), 0) << caught.text;
    EXPECT_EQ(caught.data().value("currHp", -1), 0);
    EXPECT_EQ(caught.data().value("money", 0), 800);
    EXPECT_EQ(ask("getBandit").data()["bandits"][0].value("state", 0), 1);
    // A caught bandit gives 700002 where a fled one gives 700003, so the two ends stay
    // distinguishable.
    EXPECT_EQ(ask("fightInvite", {{"banditId", 1}}).result(), 700002);
}

TEST_F(WantedServer, ABanditMetOnASweepRunsFromTheMeetingWithTheCoolDownTheSweepAnnounced) {
    Answer swept = post("zouBiao", signedBody({{"uid", uid}, {"tid", tid}, {"pid", 810101}, {"plevel", 1}, {"num", 10}}));
    ASSERT_EQ(swept.result(), 0) << swept.text;
    ASSERT_TRUE(swept.data().contains("bandit")) << "a first ten-sweep meets one";
    // The server picks the id, so the later requests take it from this reply.
    const int id = swept.data()["bandit"].value("banditId", 0);
    EXPECT_EQ(swept.data()["bandit"].value("leftTime", 0), 3600);
    EXPECT_EQ(swept.data().value("fightCD", 0), 600);

    Answer list = ask("getBandit");
    ASSERT_EQ(list.result(), 0) << list.text;
    EXPECT_EQ(list.data()["bandits"][0].value("leftTime", 0), 3600) << "an hour from the meeting";
    EXPECT_EQ(list.data()["bandits"][0].value("state", -1), 0);
    EXPECT_EQ(list.data()["bandits"][0].value("pointId", 0), 810101) << "met on that stage";
    EXPECT_EQ(list.data().value("fightCD", 0), 600) << "the cool-down the sweep announced";
    EXPECT_EQ(ask("fightBandit", {{"banditId", id}}).result(), 700001) << "战斗 while it runs";
    EXPECT_EQ(ask("fightInvite", {{"banditId", id}}).result(), 0) << "邀请好友: at large";

    // 清除: 600 s at 10 hundredths of an ingot a minute, plus 1.
    setIngots(2);
    // 600 s is 10 minutes, so 100 hundredths make 1 ingot, plus 1 gives 2: the whole balance set
    // above.
    Answer cleared = ask("buyCD");
    ASSERT_EQ(cleared.result(), 0) << cleared.text;
    EXPECT_EQ(cleared.data()["user"].value("money1", -1), 0);
    // The sweep's reply can serve as the baseline because no request between it and the fight pays
    // experience.
    const long long exp = swept.data()["user"].value("exp", 0LL);
    Answer fought = ask("fightBandit", {{"banditId", id}});
    ASSERT_EQ(fought.result(), 0) << fought.text;
    // The bandit started at 280 HP and takes the usual 40.
    EXPECT_EQ(fought.data().value("currHp", 0), 240);
    EXPECT_EQ(fought.data()["user"].value("exp", 0LL), exp + 50) << "the fight's experience is paid";
    // Its replay: the player's own line-up, as in a stage fight, against the bandit at its HP.
    const json& rounds = fought.data().at("round");
    // The checks below index rounds 0 to 2, so a wrong count has to stop the test here. Round 0
    // holds both sides before the blow and round 1 the blow itself.
    ASSERT_EQ(rounds.size(), 3u);
    // A stage fight's opening round is the reference for the line-up, so no card or HP value is
    // written into the test.
    Answer stage = post("initPve", signedBody({{"uId", uid}, {"tId", tid}, {"pointId", 810101}, {"pointType", 1}}));
    ASSERT_EQ(stage.result(), 0) << stage.text;
    EXPECT_EQ(rounds[0].at("p2"), stage.reply.at("round").at(0).at("p2")) << "the line-up's HP";
    EXPECT_EQ(rounds[0].at("p0"), stage.reply.at("round").at(0).at("p0")) << "the line-up's cards";
    ASSERT_EQ(rounds[0].at("e2").size(), 1u);
    // The bandit's key in the round maps is read from the reply rather than assumed; the size
    // check above guarantees that begin() points at an entry.
    const std::string bandit = rounds[0].at("e2").begin().key();
    EXPECT_EQ(rounds[0].at("e2").at(bandit), 300002);
    EXPECT_EQ(rounds[0].at("e3").at(bandit), 280);
    // The hit is written as the target's key, a comma and the damage.
    EXPECT_EQ(rounds[1].at("a2").at(0).at("d2"), bandit + ",40");
    EXPECT_EQ(rounds[1].at("e3").at(bandit), 240);
    EXPECT_EQ(rounds[2].value("a1", 0), 2);

    // Its own cool-down ends on the clock; an hour after the meeting the bandit is gone.
    server.setTime(kServerTime + 300);
    // The fight at kServerTime started a 300 s cool-down, so this is its very last second: at
    // exactly 300 s it already counts as over.
    EXPECT_EQ(ask("getBandit").data().value("fightCD", -1), 0);
    // The bandit must survive this hit to be able to flee below. 280 HP at 40 a hit takes seven
    // hits, and this is the second.
    EXPECT_EQ(ask("fightBandit", {{"banditId", id}}).result(), 0);
    // Exactly 3600 s after the meeting no time is left, and that boundary already counts as fled.
    server.setTime(kServerTime + 3600);
    EXPECT_EQ(ask("getBandit").data()["bandits"][0].value("state", 0), 2);
    EXPECT_EQ(ask("fightInvite", {{"banditId", id}}).result(), 700003);
}

}  // namespace
}  // namespace testserver::test
