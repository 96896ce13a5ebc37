// What the PVE screens promise is what the server gives: a won stage pays the stage popup's
// silver and experience, its drop and one fight's stamina; a sweep pays by the same rule; the
// level follows the experience and pays its gifts; a sale pays the sell list's price; one-key
// equip knows every piece's place; a tower floor fights its own boss; a new role can claim
// sign-in day 1.

#include <string>

#include "tests/tools/testserver/ServerTest.h"
#include "tools/testserver/ErrorIds.h"
#include "tools/testserver/PlayerGains.h"

namespace testserver::test {
namespace {

// The stage popup's figures of the shipped stages: 810101 is priced by the per-level row 1
// (silver 60, experience 45), 810103 by row 3 (90, 65).
TEST(PlayerGains, StageRewardsFollowThePopupRuleOfTheShippedTables) {
    ShippedTables tables;
    tables.load(ShippedTables::defaultAppDir());
    struct Case {
        int point, difficulty, silver, exp;
    };
    // The last two rows are the cases without a reward: difficulty 4 of a known stage and the
    // stage 819999 both give 0 instead of failing. The first row's 34 and 25 are what a won fight
    // must pay further down, and 810103 at difficulty 2 gives the sweep's 75 and 54.
    const Case cases[] = {{810101, 1, 34, 25}, {810101, 2, 50, 38}, {810101, 3, 67, 50},
                          {810103, 1, 50, 36}, {810103, 2, 75, 54}, {810103, 3, 99, 72},
                          {810101, 4, 0, 0},   {819999, 1, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerGains::stageSilver(tables, c.point, c.difficulty), c.silver) << c.point << "/" << c.difficulty;
        EXPECT_EQ(PlayerGains::stageExp(tables, c.point, c.difficulty), c.exp) << c.point << "/" << c.difficulty;
    }
    EXPECT_EQ(PlayerGains::fightStamina(tables, 8001), 2);
    EXPECT_EQ(PlayerGains::fightStamina(tables, 8002), 2);
    // The per-level table's needs: 50 to level 2, 90 more to 3, ...
    EXPECT_EQ(PlayerGains::levelFor(tables, 8001, 49), 1);
    // This is the exact boundary: 49 is one short and stays at level 1, while 50 already counts as
    // level 2. With 90 more needed, level 3 starts at 140.
    EXPECT_EQ(PlayerGains::levelFor(tables, 8001, 50), 2);
    EXPECT_EQ(PlayerGains::levelFor(tables, 8001, 440), 5);
}

// Each test starts with newRole or fixtureRole, which fill entered, uid and tid; the other helpers
// and the requests rely on these, so calling them earlier would address role 0 with an empty
// token.
class PveEconomy : public ServerTest {
protected:
    // tester02 has no role: a brand-new one, as a new player gets it.
    void newRole() {
        Answer created = post("creatUser", signedBody({{"accId", 1002}, {"serverId", 8001}, {"gender", 0}, {"name", "新来的"}}));
        // A failed ASSERT leaves only this helper, not the test that called it, so uid and tid
        // then keep their old values and the test's later requests fail as well.
        ASSERT_EQ(created.result(), 0) << created.text;
        entered = created.reply;
        uid = created.data().at("user").at("uId").get<int>();
        tid = created.data().at("tId").get<std::string>();
    }
    void fixtureRole() {
        entered = enterFixtureRole();
        uid = entered["data"]["user"]["uId"].get<int>();
        tid = entered["data"]["tId"].get<std::string>();
    }
    // Returns a copy made inside withState, so a value taken before a request stays as it was and
    // can be compared with the state afterwards.
    json user() {
        json u;
        server.withState([&](GameState& s) {
            auto role = s.findRoleById(uid);
            u = s.playerData(*role)["user"];
        });
        return u;
    }
    // Writes straight into the server's player data without a request, so nothing paid for a level
    // or a gain is triggered by the change itself.
    void setUser(const char* field, const json& value) {
        server.withState([&](GameState& s) { s.playerData(*s.findRoleById(uid))["user"][field] = value; });
    }
    // A stage fight at a difficulty played out automatically: the last reply.
    Answer winStage(int point, int difficulty) {
        // The difficulty travels as pointType. A refused opening is recorded with EXPECT and the
        // fight is still requested, so the caller must check the returned answer itself.
        Answer init = post("initPve", signedBody({{"uId", uid}, {"tId", tid}, {"pointId", point}, {"pointType", difficulty}}));
        EXPECT_EQ(init.result(), 0) << init.text;
        return post("fightAutoPve", signedBody({{"uId", uid}, {"tId", tid}}));
    }
    // The reference points into the Answer that is passed in, so that Answer must be a named
    // variable that outlives it. A reply without "round" throws.
    static const json& endRound(const Answer& a) { return a.reply.at("round").back(); }

    json entered;
    int uid = 0;
    std::string tid;
};

TEST_F(PveEconomy, AWonStagePaysThePopupsFiguresItsDropAndOneFightsStaminaInTheUpdateBlock) {
    newRole();
    const json before = user();
    Answer won = winStage(810101, 1);
    ASSERT_EQ(won.result(), 0) << won.text;
    const json& end = endRound(won);
    // The closing round carries the outcome: f0 is 1 for a win and 0 for a loss, f2 the silver, f3
    // the experience and f4 the drop.
    ASSERT_EQ(end.value("a1", 0), 2);
    ASSERT_EQ(end.value("f0", 0), 1) << "the new role's line-up wins the first stage";
    EXPECT_EQ(end.value("f1", 0), 1);
    EXPECT_EQ(end.value("f2", 0), 34) << "the popup's 普通 silver";
    EXPECT_EQ(end.value("f3", 0), 25) << "the popup's 普通 experience";
    // The update block holds new totals, not differences, hence the comparison with the earlier
    // value plus the gain.
    const json& block = won.data().at("user");
    EXPECT_EQ(block.at("money2").get<long long>(), before.value("money2", 0LL) + 34);
    EXPECT_EQ(block.at("exp").get<long long>(), before.value("exp", 0LL) + 25);
    EXPECT_EQ(block.at("currVit").get<int>(), before.value("currVit", 0) - 2);
    // Difficulty 1 drops the stage's first item (a 1-star 趟子手, 100101, material for the level-5
    // strengthening), as a new owned copy named in f4.
    const std::string drop = end.value("f4", "");
    // rfind with position 0 is a prefix test. A drop such as "1,57" passes it, and substr(2)
    // leaves "57", the key of the new copy in guardCard.
    ASSERT_EQ(drop.rfind("1,", 0), 0u) << drop;
    const std::string owned = drop.substr(2);
    ASSERT_TRUE(won.data().at("guardCard").contains(owned)) << won.text;
    EXPECT_EQ(won.data().at("guardCard").at(owned).at("cardId"), 100101);
    // Stage and star count as one text; this is the form in which the map later lists the win.
    EXPECT_EQ(won.data().at("points"), "810101,1");
}

TEST_F(PveEconomy, ExperienceRaisesTheLevelAndPaysTheLevelsGifts) {
    newRole();
    Answer first = winStage(810101, 1);
    ASSERT_EQ(endRound(first).value("f0", 0), 1);
    EXPECT_EQ(first.data().at("user").at("level"), 1) << "25 of the 50 level 2 needs";
    Answer second = winStage(810101, 2);
    ASSERT_EQ(endRound(second).value("f0", 0), 1);
    // The first win gave 25 and difficulty 2 gives 38, together 63: past the 50 of level 2 but
    // short of the 140 of level 3.
    EXPECT_EQ(second.data().at("user").at("exp"), 63);
    EXPECT_EQ(second.data().at("user").at("level"), 2);

    // Level 5 gives a 波斯圣女 (102519) and 30,000 silver.
    setUser("exp", 430);
    // The level is set along with the experience so that the role stands just below level 5; the
    // next win's experience must carry it over, and only that crossing pays the gift.
    setUser("level", 4);
    // Read after the two earlier wins, so the sum below holds only this stage's 42 and the gift's
    // 30,000.
    const long long silver = user().value("money2", 0LL);
    Answer third = winStage(810102, 1);
    ASSERT_EQ(endRound(third).value("f0", 0), 1);
    EXPECT_EQ(third.data().at("user").at("level"), 5);
    EXPECT_EQ(third.data().at("user").at("money2").get<long long>(), silver + 42 + 30000);
    int gifts = 0, drops = 0;
    // The first win at 810101 dropped a 100101 too, so finding exactly one here also shows that
    // the block lists the cards this fight added and not the whole collection.
    for (const auto& [id, card] : third.data().at("guardCard").items()) {
        gifts += card.at("cardId") == 102519;
        drops += card.at("cardId") == 100101;
    }
    EXPECT_EQ(gifts, 1) << "the level's gift";
    EXPECT_EQ(drops, 1) << "the stage's drop";
}

TEST_F(PveEconomy, ALostStagePaysNothing) {
    newRole();
    // Changes the server's loaded fixture in place so that the stage is lost. It has to happen
    // before initPve opens the fight.
    server.withState([](GameState& s) {
        s.fixture("fight-stage")["stages"]["810101"]["hp"] = 1;
    });
    const json before = user();
    Answer lost = winStage(810101, 1);
    // A lost fight is still an answered request: the result is 0 and only f0 tells of the defeat.
    ASSERT_EQ(lost.result(), 0) << lost.text;
    // The fallbacks 1 and -1 differ from the expected 0, so a missing field fails instead of
    // passing as a loss.
    EXPECT_EQ(endRound(lost).value("f0", 1), 0);
    EXPECT_EQ(endRound(lost).value("f2", -1), 0);
    EXPECT_EQ(user().value("money2", 0LL), before.value("money2", 0LL));
    // The stamina is untouched as well: it is taken for a won stage, not for opening one.
    EXPECT_EQ(user().value("currVit", 0), before.value("currVit", 0));
}

TEST_F(PveEconomy, ASweepPaysByTheSameRuleAsTheFight) {
    newRole();
    const json before = user();
    // A sweep needs no opened fight; pid, plevel and num name the stage, the difficulty and the
    // count. One sweep of 810103 at difficulty 2 pays the popup's 75 and 54.
    Answer once = post("zouBiao", signedBody({{"uid", uid}, {"tid", tid}, {"pid", 810103}, {"plevel", 2}, {"num", 1}}));
    ASSERT_EQ(once.result(), 0) << once.text;
    EXPECT_EQ(once.data().at("money"), 75);
    EXPECT_EQ(once.data().at("exp"), 54);
    EXPECT_EQ(once.data().at("user").at("money2").get<long long>(), before.value("money2", 0LL) + 75);
    EXPECT_EQ(once.data().at("user").at("exp").get<long long>(), before.value("exp", 0LL) + 54);
    // The 54 experience alone passes the 50 that level 2 needs, so a sweep raises the level just
    // as a fight does.
    EXPECT_EQ(once.data().at("user").at("level"), 2);
    EXPECT_EQ(once.data().at("user").at("currVit"), before.value("currVit", 0) - 2);
}

TEST_F(PveEconomy, ANewRoleCanClaimSignInDayOneOnItsFirstDay) {
    newRole();
    const std::string codes = entered["data"].value("awardLogin", "");
    // awardLogin is a comma-separated list with one code per day: the first goes from 1 to 2 when
    // day 1 is claimed, while day 2 stays 0 and its claim is refused.
    ASSERT_EQ(codes.rfind("1,0,", 0), 0u) << "day 1 claimable at once: " << codes;
    const json before = user();
    Answer claimed = post("getCheckLogin", signedBody({{"uid", uid}, {"tid", tid}, {"dayNum", 1}}));
    ASSERT_EQ(claimed.result(), 0) << claimed.text;
    EXPECT_EQ(claimed.data().at("awardLogin").get<std::string>().rfind("2,0,", 0), 0u);
    EXPECT_EQ(claimed.data().at("user").at("money2").get<long long>(), before.value("money2", 0LL) + 1000);
    EXPECT_EQ(claimed.data().at("user").at("money1").get<long long>(), before.value("money1", 0LL) + 50);
    EXPECT_EQ(post("getCheckLogin", signedBody({{"uid", uid}, {"tid", tid}, {"dayNum", 2}})).result(), 700101)
        << "day 2 comes tomorrow";
}

// The first-recharge gift's 龙泉剑 (211213, 3 stars) and 鱼鳞甲 (221110): their facts come from
// the equipment table.
TEST_F(PveEconomy, TheGiftsPiecesSellAtTheListedPriceAndOneKeyEquipPutsThemOn) {
    fixtureRole();
    server.withState([&](GameState& s) {
        // A reference to the live player data, used only inside this callback.
        json& player = s.playerData(*s.findRoleById(uid));
        // Only these four pieces, none worn.
        player["equipCard"] = {
            {"901", {{"equipId", 211213}, {"userCardId", 901}, {"cardLevel", 1}, {"cardMaxExp", 200}}},
            {"902", {{"equipId", 221110}, {"userCardId", 902}, {"cardLevel", 1}, {"cardMaxExp", 0}}},
            {"903", {{"equipId", 211213}, {"userCardId", 903}, {"cardLevel", 1}, {"cardMaxExp", 0}}},
            {"904", {{"equipId", 221110}, {"userCardId", 904}, {"cardLevel", 1}, {"cardMaxExp", 0}}}};
        // The lines are cleared because they could still name pieces that were just replaced.
        for (auto& line : player["equipList"]) line = json::array({0, 0, 0});
    });
    const long long silver = user().value("money2", 0LL);
    // The sell list: the larger of the rank's 125 and the copy's own 200, × 50 × 0.1; then 125 × 5.
    Answer sold = post("sellCard", signedBody({{"uid", uid}, {"tid", tid}, {"cards", "901,"}}));
    ASSERT_EQ(sold.result(), 0) << sold.text;
    EXPECT_EQ(sold.data().at("user").at("money2").get<long long>(), silver + 1000);
    Answer second = post("sellCard", signedBody({{"uid", uid}, {"tid", tid}, {"cards", "902,"}}));
    // Copy 902 has no experience of its own, so the rank's 125 is the larger figure: 125 × 50 ×
    // 0.1 = 625, on top of the first sale's 1000.
    EXPECT_EQ(second.data().at("user").at("money2").get<long long>(), silver + 1000 + 625);

    Answer equipped = post("autoEquipLayout", signedBody({{"uId", uid}, {"tId", tid}, {"layout_line", 1}}));
    ASSERT_EQ(equipped.result(), 0) << equipped.text;
    // With 901 and 902 sold, 903 and 904 are the only pieces left, so the expected line is
    // unambiguous; the third place has no piece and stays 0.
    EXPECT_EQ(equipped.data().at("equipList")[0], json::array({903, 904, 0})) << "weapon and armour in their places";
    EXPECT_EQ(post("updatEquip", signedBody({{"uId", uid}, {"tId", tid}, {"userCardId", 903}, {"layout_line", 2}, {"layout_pos", 3}}))
                  .result(),
              error_id::kRefused)
        << "a weapon is no armour";
}

TEST_F(PveEconomy, ATowerFloorFightsThatFloorsBossAndAWinClimbs) {
    newRole();
    const int floor = user().value("pataNowLevel", 0) + 1;
    // Pins the new role's start at floor 1, because the boss and HP expected below belong to floor
    // 2 alone.
    ASSERT_EQ(floor, 2);
    Answer init = post("initTollgate", signedBody({{"uId", uid}, {"tId", tid}, {"level", floor}}));
    ASSERT_EQ(init.result(), 0) << init.text;
    // The opening round maps each enemy's fight id to its card in e2 and to its HP in e3, so the
    // key found in e2 also reads e3.
    const json& ready = init.reply.at("round").at(0);
    ASSERT_EQ(ready.at("e2").size(), 1u);
    // Floor 2's group 860102 is 落魄武生 (300005), with the monster table's 300 HP.
    const std::string boss = ready.at("e2").begin().key();
    EXPECT_EQ(ready.at("e2").at(boss), 300005);
    EXPECT_EQ(ready.at("e3").at(boss), 300);
    const long long silver = user().value("money2", 0LL);
    Answer fought = post("fightAutoTollgate", signedBody({{"uId", uid}, {"tId", tid}}));
    ASSERT_EQ(fought.result(), 0) << fought.text;
    const json& end = fought.reply.at("round").back();
    ASSERT_EQ(end.value("a1", 0), 2);
    EXPECT_EQ(end.value("f0", 0), 1);
    EXPECT_EQ(fought.data().at("user").at("pataNowLevel"), floor);
    // The floor's silver is not fixed here; the test only requires that the amount reported in f2
    // is the amount added.
    EXPECT_EQ(fought.data().at("user").at("money2").get<long long>(), silver + end.value("f2", 0));
    // The next floor has its own boss.
    Answer next = post("initTollgate", signedBody({{"uId", uid}, {"tId", tid}, {"level", floor + 1}}));
    ASSERT_EQ(next.result(), 0) << next.text;
    EXPECT_EQ(next.reply.at("round").at(0).at("e2").begin().value(), 304003);
}

}  // namespace
}  // namespace testserver::test
