// The sign-in and gift answers: the login block carries the day states, a claim marks its day and
// credits its silver and ingots once, and the gift box shrinks by each claim; another player's
// uid is refused.

#include <string>

#include "tests/tools/testserver/ServerTest.h"
#include "tools/testserver/ErrorIds.h"

namespace testserver::test {
namespace {

// One id for three cases: a day claimed already, a day not reached, and a gift taken before.
constexpr int kNotClaimable = 700101;

// Enters the fixture role once per test and keeps the reply: uid and tid sign the later requests,
// and the money in it is the balance before any claim.
class SigninServer : public ServerTest {
protected:
    void SetUp() override {
        // Must come first: entering the role posts to the server that this call starts.
        ServerTest::SetUp();
        entered = enterFixtureRole();
        uid = entered["data"]["user"]["uId"].get<int>();
        tid = entered["data"]["tId"].get<std::string>();
    }
    // An asUid of 0 means the role's own uid. Another uid is signed just as correctly, so its
    // refusal is not a matter of the key.
    Answer claimDay(int day, int asUid = 0) {
        return post("getCheckLogin", signedBody({{"uid", asUid ? asUid : uid}, {"tid", tid}, {"dayNum", day}}));
    }
    Answer ask(const std::string& name, const Fields& extra = {}) {
        // The key joins the values in field order, so extra fields such as giftId must follow uid
        // and tid.
        Fields fields = {{"uid", uid}, {"tid", tid}};
        fields.insert(fields.end(), extra.begin(), extra.end());
        return post(name, signedBody(fields));
    }
    json entered;
    int uid = 0;
    std::string tid;
};

TEST_F(SigninServer, ADayInStateOneIsClaimedOnceAndCreditsItsMoney) {
    // One state per day: 2 is claimed, 1 can be claimed, 0 is not reached. The claims below need
    // day 1 at 2 and day 2 at 1.
    ASSERT_EQ(entered["data"]["awardLogin"].get<std::string>().substr(0, 4), "2,1,");
    const double silver = entered["data"]["user"].value("money2", 0.0);
    const double ingots = entered["data"]["user"].value("money1", 0.0);
    // These refusals run before the good claim, so the exact sums below also show that they
    // credited nothing.
    EXPECT_EQ(claimDay(1).result(), kNotClaimable) << "claimed already";
    EXPECT_EQ(claimDay(3).result(), kNotClaimable) << "not reached";
    EXPECT_EQ(claimDay(2, 80031).result(), error_id::kRefused) << "another player's uid";
    Answer claimed = claimDay(2);
    ASSERT_EQ(claimed.result(), 0) << claimed.text;
    EXPECT_EQ(claimed.data()["awardLogin"].get<std::string>().substr(0, 6), "2,2,0,");
    EXPECT_EQ(claimed.data()["user"]["money2"].get<double>(), silver + 1500);
    EXPECT_EQ(claimed.data()["user"]["money1"].get<double>(), ingots + 50);
    EXPECT_EQ(claimDay(2).result(), kNotClaimable);
}

TEST_F(SigninServer, TheGiftBoxShrinksByEachClaimAndClaimAllNamesWhatStays) {
    Answer list = ask("getGifts");
    ASSERT_EQ(list.result(), 0) << list.text;
    ASSERT_EQ(list.data()["gifts"].size(), 1u);
    const int id = list.data()["gifts"][0]["giftId"].get<int>();
    Answer one = ask("getGift", {{"giftId", id}});
    ASSERT_EQ(one.result(), 0) << one.text;
    EXPECT_TRUE(one.data().contains("user"));
    EXPECT_EQ(ask("getGift", {{"giftId", id}}).result(), kNotClaimable) << "claimed already";
    EXPECT_TRUE(ask("getGifts").data()["gifts"].empty());

    auto fixture = server.fixture("signin");
    // Gift 2 carries the held mark, which makes the claim of all gifts pass it over.
    fixture["gifts"][std::to_string(uid)] = {{{"giftId", 1}, {"allot", "0,990001,5"}},
                                              {{"giftId", 2}, {"allot", "0,990001,5"}, {"held", true}}};
    fixture["allGiftResult"] = 700006;
    server.setFixture("signin", fixture);
    // Starts the role's "gifts" scratch afresh, so nothing noted there earlier bears on the two
    // new gifts.
    server.withState([&](GameState& s) { s.scratch(uid, "gifts") = json::object(); });
    Answer all = ask("getAllGift");
    ASSERT_EQ(all.result(), 0) << all.text;
    // Only gift 2 stays. The 700006 from the fixture sits inside data, while the outer result is
    // still 0.
    EXPECT_EQ(all.data()["gifts"], json::array({2}));
    EXPECT_EQ(all.data()["result"], 700006);
    const json left = ask("getGifts").data()["gifts"];
    ASSERT_EQ(left.size(), 1u);
    EXPECT_FALSE(left[0].contains("held")) << "the fixture's mark is not sent";
}

}  // namespace
}  // namespace testserver::test
