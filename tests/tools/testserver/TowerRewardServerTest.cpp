// The tower's rewards on the test server: a floor's one-time reward and the daily reward pay what
// the shipped tower table's row lists, the row the reward screens show: silver, ingots, cards and
// equipment, into the reply's update block.

#include <string>

#include "tests/tools/testserver/ServerTest.h"

namespace testserver::test {
namespace {

// Each test starts with the role already entered: uid and tid go into every request body, and
// start keeps the user record from before any reward.
class TowerRewardServer : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        const json reply = enterFixtureRole();
        uid = reply["data"]["user"]["uId"].get<int>();
        tid = reply["data"]["tId"].get<std::string>();
        start = reply["data"]["user"];
    }
    // The floors the fixture role has climbed, as a won floor would set them.
    void climbedTo(int level, int dailyClaims = 1) {
        // Writes straight into the role's record, leaving pataAwardPass alone, so floors claimed
        // earlier in a test stay claimed.
        server.withState([&](GameState& s) {
            json& user = s.playerData(*s.findRole(1001, 8001))["user"];
            user["pataNowLevel"] = level;
            user["pataAwardNum"] = dailyClaims;
        });
    }
    Answer claim(int level) { return post("getSingleReward", signedBody({{"uId", uid}, {"tId", tid}, {"level", level}})); }
    // A field absent on either side counts as 0, but a reply without a user block makes at() throw
    // and fails the test.
    static long long gain(const Answer& a, const json& before, const char* field) {
        return a.data().at("user").value(field, 0LL) - before.value(field, 0LL);
    }
    static std::vector<long long> copies(const Answer& a, const char* block, const char* field) {
        std::vector<long long> ids;
        // An absent block reads as an empty object, which matches a case that expects no copies.
        // The named local matters: before C++23, calling items() on the temporary would leave the
        // loop reading a destroyed object.
        const json granted = a.data().value(block, json::object());
        for (const auto& [id, copy] : granted.items()) ids.push_back(copy.value(field, 0LL));
        return ids;
    }
    int uid = 0;
    std::string tid;
    json start;
};

TEST_F(TowerRewardServer, EachFloorsOneTimeRewardIsTheTableRowsReward) {
    climbedTo(10);
    struct Case {
        int level;
        long long silver, ingots;
        std::vector<long long> cards, equipment;
    };
    // The rows of tollgateLevelxml, floors 1 to 10.
    const Case cases[] = {{1, 1000, 0, {}, {}},      {2, 1500, 0, {}, {}},           {3, 2000, 0, {100306}, {}},
                          {4, 3000, 0, {}, {}},      {5, 5000, 0, {100306}, {221105}}, {6, 6000, 0, {}, {}},
                          {7, 7000, 0, {}, {221204}}, {8, 8000, 20, {}, {}},          {9, 9000, 0, {}, {}},
                          {10, 10000, 50, {}, {}}};
    // The baseline moves on with each reply, so each floor's gain is measured alone. After floor 1
    // pays 1,000, floor 2 must add 1,500 to that balance, not to start's.
    json before = start;
    for (const Case& c : cases) {
        Answer a = claim(c.level);
        ASSERT_EQ(a.result(), 0) << c.level << ": " << a.text;
        EXPECT_EQ(gain(a, before, "money2"), c.silver) << c.level;
        EXPECT_EQ(gain(a, before, "money1"), c.ingots) << c.level;
        EXPECT_EQ(copies(a, "guardCard", "cardId"), c.cards) << c.level;
        EXPECT_EQ(copies(a, "equipCard", "equipId"), c.equipment) << c.level;
        const json& pass = a.data().at("user").at("pataAwardPass");
        // Floors are claimed from 1 upwards without gaps, so the count equals the level: after
        // floor 5 the list has five entries and ends in 5.
        EXPECT_EQ(pass.size(), static_cast<std::size_t>(c.level)) << "the claimed floors go with the record";
        EXPECT_EQ(pass.back(), c.level);
        before = a.data().at("user");
    }
}

TEST_F(TowerRewardServer, AFloorNotReachedOrClaimedBeforeIsRefusedAndPaysNothing) {
    climbedTo(2);
    ASSERT_EQ(claim(2).result(), 0);
    struct Case {
        int level;
        const char* why;
    } const cases[] = {{2, "claimed before"}, {3, "not reached"}, {0, "no floor 0"}, {11, "not reached"}};
    // The four refusals share one result code, so the why text is what tells them apart in a
    // failure message.
    for (const Case& c : cases) {
        Answer a = claim(c.level);
        EXPECT_EQ(a.result(), 800101) << c.level << ": " << c.why;
        // The contains() check comes first because operator[] on a missing key would insert it. No
        // user block means no changed balance was sent.
        EXPECT_FALSE(a.reply.contains("data") && a.reply["data"].contains("user")) << c.level;
    }
}

TEST_F(TowerRewardServer, TheDailyRewardIsTheReachedFloorsRowsReward) {
    // Floor 4's row: 2,500 silver and 5 ingots.
    climbedTo(4, 2);
    Answer a = post("getTotalReward", signedBody({{"uId", uid}, {"tId", tid}}));
    ASSERT_EQ(a.result(), 0) << a.text;
    EXPECT_EQ(gain(a, start, "money2"), 2500);
    EXPECT_EQ(gain(a, start, "money1"), 5);
    // Two claims were set and one is spent, so one is left.
    EXPECT_EQ(a.data().at("user").value("pataAwardNum", -1), 1);
    // Floor 10's row: 6,000 silver and 30 ingots.
    climbedTo(10, 1);
    // Still a valid baseline after climbedTo, which changes the floor and the claim count but no
    // balance.
    const json before = a.data().at("user");
    Answer b = post("getTotalReward", signedBody({{"uId", uid}, {"tId", tid}}));
    ASSERT_EQ(b.result(), 0) << b.text;
    EXPECT_EQ(gain(b, before, "money2"), 6000);
    EXPECT_EQ(gain(b, before, "money1"), 30);
    EXPECT_EQ(post("getTotalReward", signedBody({{"uId", uid}, {"tId", tid}})).result(), 800101) << "no claim left";
}

}  // namespace
}  // namespace testserver::test
