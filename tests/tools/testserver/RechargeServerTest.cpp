// The test server's growth fund: a fund bought through the recharge route is reported by later
// entries and by "buyFund", and a row is claimed once, only when due; the payment page pays an
// open order once, from its own form.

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

TEST_F(RechargeServer, ThePaymentPagesFormPaysItsOrderOnceAndTheFundIsBought) {
    Answer entered = enterVeteran();
    ASSERT_EQ(entered.result(), 0) << entered.text;
    Answer order = post("getOrderId", signedBody({{"uId", 80031}, {"sId", 871001}}));
    ASSERT_EQ(order.result(), 0) << order.text;
    const std::string orderId = order.data()["orderId"];
    const std::string query = "uid=80031&pid=" + orderId + "&sid=871001";

    Answer page = get("/dorvane/testPay?" + query);
    ASSERT_EQ(page.status, 200);
    for (const char* part : {"open order", "<form method=\"post\" action=\"testPay\">",
                             "name=\"pid\" value=\"" , "Pay (test)"})
        EXPECT_NE(page.text.find(part), std::string::npos) << part;
    EXPECT_NE(page.text.find("value=\"" + orderId + "\""), std::string::npos);

    // The form as the browser sends it.
    auto send = [&](const std::string& fields) {
        auto c = client();
        return toAnswer(c.Post("/dorvane/testPay", fields, "application/x-www-form-urlencoded"));
    };
    EXPECT_NE(send("uid=80031&pid=" + orderId + "&sid=870001&pay=1").text.find("unknown order"), std::string::npos)
        << "another product than the order's";
    Answer paid = send(query + "&pay=1");
    ASSERT_EQ(paid.status, 200);
    EXPECT_NE(paid.text.find("<p>paid</p>"), std::string::npos) << paid.text;
    EXPECT_EQ(paid.text.find("<form"), std::string::npos) << "nothing left to pay";
    Answer again = send(query + "&pay=1");
    EXPECT_NE(again.text.find("unknown order"), std::string::npos) << "an order is paid once";

    Answer later = enterVeteran();
    ASSERT_EQ(later.result(), 0) << later.text;
    EXPECT_EQ(later.data()["fund"], (json{{"fundstr", "0,0,0,0,0,0,0"}, {"udate", kServerTime * 1000}}));
    EXPECT_EQ(later.data()["user"]["money1Sum"], 500) << "the fund's price, paid once";
}

}  // namespace
}  // namespace testserver::test
