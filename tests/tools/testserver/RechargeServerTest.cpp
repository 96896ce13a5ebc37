// The test server's growth fund: a fund bought through the recharge route is reported by later
// entries and by "buyFund", and a row is claimed once, only when due.

#include <gtest/gtest.h>

#include <string>

#include "tests/tools/testserver/ServerTest.h"

namespace testserver::test {
namespace {

constexpr int kFundNotClaimable = 600101;

class RechargeServer : public ServerTest {
protected:
    Answer enterVeteran() { return post("selServer", signedBody({{"accId", 1003}, {"serverId", 8001}})); }
    Answer credit(std::int64_t payId) {
        auto c = client();
        return toAnswer(c.Post("/test/recharge", json{{"uId", 80031}, {"payId", payId}}.dump(), kJsonType));
    }
    Answer fundCall(const std::string& name, const std::string& tid, const char* field, int value) {
        return post(name, signedBody({{"uid", 80031}, {"tid", tid}, {field, value}}));
    }
};

TEST_F(RechargeServer, ABoughtFundIsReportedByLaterEntriesAndItsRowsAreClaimedOnceWhenDue) {
    Answer first = enterVeteran();
    ASSERT_EQ(first.result(), 0) << first.text;
    EXPECT_FALSE(first.data().contains("fund")) << "not bought yet";
    EXPECT_EQ(fundCall("getFund", first.data()["tId"], "type", 0).result(), kFundNotClaimable);

    ASSERT_EQ(credit(871001).result(), 0);
    Answer later = enterVeteran();
    ASSERT_EQ(later.result(), 0) << later.text;
    const json expected = {{"fundstr", "0,0,0,0,0,0,0"}, {"udate", kServerTime * 1000}};
    EXPECT_EQ(later.data()["fund"], expected);
    const std::string tid = later.data()["tId"];
    EXPECT_EQ(fundCall("buyFund", tid, "flag", 0).data()["fund"], expected);

    // Bought today: row 1 is due, row 2 not yet.
    EXPECT_EQ(fundCall("getFund", tid, "type", 1).result(), kFundNotClaimable);
    Answer claimed = fundCall("getFund", tid, "type", 0);
    ASSERT_EQ(claimed.result(), 0) << claimed.text;
    EXPECT_EQ(claimed.data()["fund"]["fundstr"], "1,0,0,0,0,0,0");
    EXPECT_EQ(fundCall("getFund", tid, "type", 0).result(), kFundNotClaimable) << "claimed once";
    EXPECT_EQ(enterVeteran().data()["fund"]["fundstr"], "1,0,0,0,0,0,0");
}

TEST_F(RechargeServer, AFundATestPutInTheScratchStateIsThePlayersToo) {
    const json fund = {{"fundstr", "1,0,0,0,0,0,0"}, {"udate", (kServerTime - 86400) * 1000}};
    server.withState([&](GameState& s) { s.scratch(80031, "fund") = fund; });
    Answer entered = enterVeteran();
    ASSERT_EQ(entered.result(), 0) << entered.text;
    EXPECT_EQ(fundCall("buyFund", entered.data()["tId"], "flag", 0).data()["fund"], fund);
    EXPECT_EQ(enterVeteran().data()["fund"], fund) << "kept in the record from then on";
}

}  // namespace
}  // namespace testserver::test
