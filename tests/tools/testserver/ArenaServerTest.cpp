// The test server's arena as the veteran plays it: a rank challenge fights the rival asked for,
// pays the win and swaps the two ranks; a report's replay ends as the report did and pays
// nothing; a free duel names the rival chosen and pays its win once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/testserver/ServerTest.h"

namespace testserver::test {
namespace {

// A test starts as the veteran just after login. `user` is a copy of the role as that login
// returned it and is not refreshed, so a payout is checked as the login value plus the amount
// expected.
class ArenaServer : public ServerTest {
protected:
    // The base set-up goes first because the login below already posts to the server. A failed
    // assertion here is fatal, so the test body does not run without a session.
    void SetUp() override {
        ServerTest::SetUp();
        Answer entered = post("selServer", signedBody({{"accId", 1003}, {"serverId", 8001}}));
        ASSERT_EQ(entered.result(), 0) << entered.text;
        tid = entered.data()["tId"].get<std::string>();
        user = entered.data()["user"];
    }
    // The role and session fields go in front and the test's own fields behind them, all before
    // signing, so that the signature covers the whole set.
    Answer call(const std::string& name, Fields more = {}) {
        Fields fields = {{"uId", 80031}, {"tId", tid}};
        fields.insert(fields.end(), more.begin(), more.end());
        return post(name, signedBody(fields));
    }
    // Asks the server anew on each call. The list sits in the reply itself, not under its data,
    // and a reply without one gives an empty object, so that `uRank` then reads as 0 and fails the
    // comparison.
    json rankList() {
        Answer a = call("selectRankPvp");
        EXPECT_EQ(a.result(), 0) << a.text;
        return a.reply.value("rankList", json::object());
    }
    // The pointer goes into the caller's list, so it holds only until that list is assigned again.
    // A rival not on the list gives null, which the tests rule out before they read through it.
    static const json* rivalIn(const json& list, int uId) {
        for (const json& r : list["list"])
            if (r.value("uId", 0) == uId) return &r;
        return nullptr;
    }
    // The card template ids of the opponent, in short-id order.
    static std::vector<int> opponentCards(const json& ready) {
        std::vector<int> out;
        // Two steps lead to a card: `e2` turns the short id into the owned id, and `e8`, keyed by
        // that id as text, holds the record with the template id. Short ids count up from 1, and
        // the walk ends at the first one missing.
        for (int shortId = 1; ready["e2"].contains(std::to_string(shortId)); ++shortId) {
            const std::string owned = std::to_string(ready["e2"][std::to_string(shortId)].get<long long>());
            out.push_back(ready["e8"][owned].value("cardId", 0));
        }
        return out;
    }

    std::string tid;
    json user;
};

TEST_F(ArenaServer, AWonChallengeFightsTheRivalAskedForPaysItsWinAndSwapsTheRanks) {
    json list = rankList();
    // The swap needs known ends: the player at 12 and the rival at 3 here, the player at 3 and the
    // rival at 12 afterwards.
    ASSERT_EQ(list.value("uRank", 0), 12);
    ASSERT_TRUE(rivalIn(list, 90002));
    EXPECT_EQ((*rivalIn(list, 90002))["rank"], 3);

    Answer fight = call("fightRankPvp", {{"rivalId", 90002}, {"rivalRank", 3}});
    ASSERT_EQ(fight.result(), 0) << fight.text;
    const json& rounds = fight.reply["round"];
    // The first round carries both line-ups and the last one the result, so a fight needs two at
    // least for the checks on front and back to look at different rounds.
    ASSERT_GE(rounds.size(), 2u);
    const json& ready = rounds.front();
    EXPECT_EQ(ready["e1"], 2);
    EXPECT_EQ(ready["e4"]["uName"], "青衫客");
    EXPECT_EQ(ready["e4"]["uId"], 90002);
    EXPECT_EQ(opponentCards(ready), (std::vector<int>{100104, 100206})) << "the rival's own line-up";
    EXPECT_EQ(ready["e5"], 2);
    EXPECT_EQ(ready["e7"], 2800);
    EXPECT_TRUE(ready["p0"].contains("9")) << "the player's own line-up, from its first card";
    EXPECT_FALSE(ready.contains("p6")) << "the player's cards are its own";
    const json& end = rounds.back();
    EXPECT_EQ(end["a1"], 2);
    EXPECT_EQ(end["f0"], 1);
    // `f2` and `f3` are the silver and the experience that the last round shows. The same 1500 and
    // 60 must be what the user gained since login.
    EXPECT_EQ(end["f2"], 1500);
    EXPECT_EQ(end["f3"], 60);
    EXPECT_EQ(fight.data()["user"]["money2"], user["money2"].get<long long>() + 1500);
    EXPECT_EQ(fight.data()["user"]["exp"], user["exp"].get<long long>() + 60);

    // The earlier list is a copy of an old answer, so the ranks have to be fetched again to show
    // the swap.
    list = rankList();
    EXPECT_EQ(list.value("uRank", 0), 3) << "the player took the rival's rank";
    EXPECT_EQ(list.value("uNum", 0), 4);
    ASSERT_TRUE(rivalIn(list, 90002));
    EXPECT_EQ((*rivalIn(list, 90002))["rank"], 12) << "and the rival the player's";

    // Once the cool-down is over, a challenge of the rank the rival no longer holds is refused.
    server.setTime(kServerTime + 601);
    // Rival 90002 now stands at 12 and the player holds 3, so the pair sent no longer matches the
    // ranking.
    EXPECT_EQ(call("fightRankPvp", {{"rivalId", 90002}, {"rivalRank", 3}}).result(), 500004);
    EXPECT_EQ(call("fightRankPvp", {{"rivalId", 12345}, {"rivalRank", 1}}).result(), 500004) << "no such rival";
    // The clock has not moved since the two refusals, so this success also shows that a refused
    // challenge starts no cool-down.
    Answer other = call("fightRankPvp", {{"rivalId", 90003}, {"rivalRank", 4}});
    ASSERT_EQ(other.result(), 0) << other.text;
    EXPECT_EQ(other.reply["round"][0]["e4"]["uName"], "老渔翁");
    EXPECT_EQ(opponentCards(other.reply["round"][0]), (std::vector<int>{100101, 100102, 100103, 100104, 100206}));
    // The player is at 3 and this rival at 4, so a swap here would move the player down.
    EXPECT_EQ(rankList().value("uRank", 0), 3) << "a rival ranked below takes nothing";
}

// The cases hold one win and two defeats, so a replay that showed the same outcome for each report
// would fail.
TEST_F(ArenaServer, AReportsReplayEndsAsTheReportDidAndPaysNothing) {
    struct Case {
        int infoId;
        const char* rival;
        int outcome;
    };
    for (const Case& c : {Case{4101, "铁臂猿", 1}, Case{4102, "青衫客", 0}, Case{4103, "老渔翁", 0}}) {
        SCOPED_TRACE(c.infoId);
        Answer replay = call("showRankInfo", {{"infoId", c.infoId}});
        ASSERT_EQ(replay.result(), 0) << replay.text;
        const json& rounds = replay.reply["round"];
        ASSERT_GE(rounds.size(), 2u);
        EXPECT_EQ(rounds.front()["e4"]["uName"], c.rival);
        EXPECT_EQ(rounds.back()["f0"], c.outcome);
        // Zero is expected for the won report too, although a fresh rank win shows 1500 and 60 in
        // these fields.
        EXPECT_EQ(rounds.back()["f2"], 0);
        EXPECT_EQ(rounds.back()["f3"], 0);
        EXPECT_FALSE(replay.data().contains("user")) << "a replay pays nothing";
    }
    EXPECT_EQ(call("showRankInfo", {{"infoId", 999}}).result(), 500010) << "a report the player does not have";
    EXPECT_EQ(rankList().value("uRank", 0), 12) << "a replay moves no rank";
}

// Follows one duel through its calls in order: the opening names the rival, the automatic fight
// settles and pays it, and the closing call finds it already paid.
TEST_F(ArenaServer, AFreeDuelNamesTheRivalChosenAndPaysItsWinOnce) {
    Answer opening = call("initFreePvp", {{"rivalId", 90001}});
    ASSERT_EQ(opening.result(), 0) << opening.text;
    const json& ready = opening.reply["round"][0];
    EXPECT_EQ(ready["e4"]["uName"], "铁臂猿");
    EXPECT_EQ(ready["e4"]["uId"], 90001);
    EXPECT_EQ(opponentCards(ready), (std::vector<int>{100101, 100102, 100103}));

    Answer won = call("fightFreeAutoPvp", {{"rivalId", 90001}});
    ASSERT_EQ(won.result(), 0) << won.text;
    EXPECT_EQ(won.reply["round"].back()["f0"], 1);
    EXPECT_EQ(won.reply["round"].back()["f2"], 800);
    ASSERT_TRUE(won.data().contains("user"));
    // Exactly 800 above the login value, so the opening call must have paid nothing either.
    EXPECT_EQ(won.data()["user"]["money2"], user["money2"].get<long long>() + 800);
    EXPECT_EQ(won.data()["user"]["exp"], user["exp"].get<long long>() + 40);

    // The closing call still succeeds after the automatic fight, but its data holds no user, as
    // nothing was added.
    Answer again = call("fightFreeEndPvp", {{"rivalId", 90001}});
    ASSERT_EQ(again.result(), 0) << again.text;
    EXPECT_FALSE(again.data().contains("user")) << "the win is paid once";
    Answer next = call("initFreePvp", {{"rivalId", 90003}});
    EXPECT_EQ(next.reply["round"][0]["e4"]["uName"], "老渔翁");
}

// The expected HP is 240 + 230 + 220 + 150 = 840. It must come out the same in the rank fight and
// the free duel, which are opened through different interfaces.
TEST_F(ArenaServer, ThePlayerFightsEveryRivalWithItsOwnLineUpAndItsHp) {
    // veteran01's line-up: heroes 1 to 3 at level 1 (HP 240, 230 and 220) and on line 1 a sword
    // (no HP) and an armour (150), as the line-up screen adds them up.
    constexpr int kLineUpHp = 840;
    struct Case {
        const char* interface;
        Fields fields;
    };
    const Case cases[] = {{"fightRankPvp", {{"rivalId", 90002}, {"rivalRank", 3}}}, {"initFreePvp", {{"rivalId", 90002}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interface);
        Answer a = call(c.interface, c.fields);
        ASSERT_EQ(a.result(), 0) << a.text;
        const json& ready = a.reply["round"][0];
        EXPECT_FALSE(ready.contains("p5"));
        EXPECT_FALSE(ready.contains("p6")) << "no hand of the server's: the player's cards are its own";
        // The owned card is the key here and its place in the line-up the value, the other way
        // round from `e2`, where the short id is the key.
        EXPECT_EQ(ready["p0"], (json{{"9", 1}, {"10", 2}, {"11", 3}})) << "the line-up's cards, in its order";
        EXPECT_EQ(ready["p2"], kLineUpHp);
        EXPECT_EQ(ready["e4"]["image"], 15052012) << "青衫客's own picture";
    }
    // The duel's blows on the player take the share of its HP that the script's take of the
    // script's: it is still standing when it wins.
    Answer turns = call("fightFreeAutoPvp", {{"rivalId", 90002}});
    ASSERT_EQ(turns.result(), 0) << turns.text;
    // Sums the blows whose target `c2` is "-1", the player. A `d2` with a comma is left out,
    // because `stoll` would read only its first number.
    long long taken = 0;
    for (const json& round : turns.reply["round"])
        for (const json& action : round.value("a2", json::array()))
            if (action.value("c2", "") == "-1" && action.value("d2", "").find(',') == std::string::npos)
                taken += std::stoll(action.value("d2", "0"));
    // 5200 * 840 / 23000 is 189.9, cut to 189 by integer division. The blows must add up to that
    // exactly, so rounding each of them down by itself could fall short of the total.
    EXPECT_EQ(taken, 5200LL * kLineUpHp / 23000);
    EXPECT_EQ(turns.reply["round"].back()["f0"], 1);
}

}  // namespace
}  // namespace testserver::test
