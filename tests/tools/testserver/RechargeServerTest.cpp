// The test server's growth fund: a fund bought through the recharge route is reported by later
// entries and by "buyFund", and a row is claimed once, only when due; the payment page pays an
// open order once, from its own form and its reference.

#include <gtest/gtest.h>

#include <string>

#include "tests/tools/testserver/ServerTest.h"

namespace testserver::test {
namespace {

// The one result for a row that cannot be taken: fund not bought, row not yet due, or row already
// claimed.
constexpr int kFundNotClaimable = 600101;

// The tests share one player, role 80031 of account 1003. Entering yields the token that fundCall
// needs, while credit, order and the form work without it.
class RechargeServer : public ServerTest {
protected:
    Answer enterVeteran() { return post("selServer", signedBody({{"accId", 1003}, {"serverId", 8001}})); }
    // Credits a product directly, with neither signature nor token, so the fund can be tested
    // apart from orders and the payment page.
    Answer credit(std::int64_t payId) {
        auto c = client();
        return toAnswer(c.Post("/test/recharge", json{{"uId", 80031}, {"payId", payId}}.dump(), kJsonType));
    }
    // The field name varies by request: getFund takes the row as "type", counted from 0, and
    // buyFund takes "flag".
    Answer fundCall(const std::string& name, const std::string& tid, const char* field, int value) {
        return post(name, signedBody({{"uid", 80031}, {"tid", tid}, {field, value}}));
    }
    // A refused order gives "" after a recorded failure; ASSERT cannot be used in a function that
    // returns a value.
    std::string order(std::int64_t productId) {
        Answer a = post("getOrderId", signedBody({{"uId", 80031}, {"sId", productId}}));
        EXPECT_EQ(a.result(), 0) << a.text;
        return a.data().value("orderId", "");
    }
    // The form as the browser sends it.
    Answer send(const std::string& fields) {
        auto c = client();
        return toAnswer(c.Post("/dorvane/testPay", fields, "application/x-www-form-urlencoded"));
    }
    // The hidden reference of the page's form, or "".
    static std::string formReference(const Answer& page) {
        // Finds the text up to the opening quote of the value and cuts at the next quote, so
        // value="ab12" gives ab12.
        const std::string field = "name=\"ref\" value=\"";
        const auto at = page.text.find(field);
        if (at == std::string::npos) return "";
        const auto begin = at + field.size();
        return page.text.substr(begin, page.text.find('"', begin) - begin);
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
    // One flag for each of the fund's seven rows, all unclaimed, and the purchase time in
    // milliseconds, hence the server's seconds times 1000.
    const json expected = {{"fundstr", "0,0,0,0,0,0,0"}, {"udate", kServerTime * 1000}};
    EXPECT_EQ(later.data()["fund"], expected);
    const std::string tid = later.data()["tId"];
    // buyFund only reports here: the fund was already bought through credit, and it must answer
    // the same as the entry did.
    EXPECT_EQ(fundCall("buyFund", tid, "flag", 0).data()["fund"], expected);

    // Bought today: row 1 is due, row 2 not yet.
    EXPECT_EQ(fundCall("getFund", tid, "type", 1).result(), kFundNotClaimable);
    Answer claimed = fundCall("getFund", tid, "type", 0);
    ASSERT_EQ(claimed.result(), 0) << claimed.text;
    EXPECT_EQ(claimed.data()["fund"]["fundstr"], "1,0,0,0,0,0,0");
    EXPECT_EQ(fundCall("getFund", tid, "type", 0).result(), kFundNotClaimable) << "claimed once";
    // A new entry must show the flag too, which proves that the claim was stored and not just
    // echoed in the reply.
    EXPECT_EQ(enterVeteran().data()["fund"]["fundstr"], "1,0,0,0,0,0,0");
}

TEST_F(RechargeServer, AFundATestPutInTheScratchStateIsThePlayersToo) {
    // Bought a day (86,400 seconds) earlier with row 1 claimed, so it cannot be mistaken for a
    // fund that was freshly created at the server's time.
    const json fund = {{"fundstr", "1,0,0,0,0,0,0"}, {"udate", (kServerTime - 86400) * 1000}};
    // This must come before the entry, which is where the fund is picked up.
    server.withState([&](GameState& s) { s.scratch(80031, "fund") = fund; });
    Answer entered = enterVeteran();
    ASSERT_EQ(entered.result(), 0) << entered.text;
    EXPECT_EQ(fundCall("buyFund", entered.data()["tId"], "flag", 0).data()["fund"], fund);
    EXPECT_EQ(enterVeteran().data()["fund"], fund) << "kept in the record from then on";
}

TEST_F(RechargeServer, ThePaymentPagesFormPaysItsOrderOnceAndTheFundIsBought) {
    Answer entered = enterVeteran();
    ASSERT_EQ(entered.result(), 0) << entered.text;
    const std::string orderId = order(871001);
    // In the page's fields pid is the order id and sid the product.
    const std::string query = "uid=80031&pid=" + orderId + "&sid=871001";

    Answer page = get("/dorvane/testPay?" + query);
    ASSERT_EQ(page.status, 200);
    for (const char* part : {"open order", "<form method=\"post\" action=\"testPay\">",
                             "name=\"pid\" value=\"" , "Pay (test)"})
        EXPECT_NE(page.text.find(part), std::string::npos) << part;
    EXPECT_NE(page.text.find("value=\"" + orderId + "\""), std::string::npos);
    std::string ref = formReference(page);
    ASSERT_EQ(ref.size(), 32u) << page.text;
    EXPECT_EQ(formReference(get("/dorvane/testPay?" + query)), ref) << "the page shows its order's one reference";

    // The reference is genuine but the product differs from the order's. Such a try is refused and
    // also uses up the reference, so the correct form sent next fails as well.
    EXPECT_NE(send("uid=80031&pid=" + orderId + "&sid=870001&ref=" + ref + "&pay=1").text.find("not paid"),
              std::string::npos)
        << "another product than the order's";
    EXPECT_NE(send(query + "&ref=" + ref + "&pay=1").text.find("not paid"), std::string::npos)
        << "the reference went with that try";
    // Loading the page again gives the still open order a new reference, and with that one the
    // payment goes through.
    ref = formReference(get("/dorvane/testPay?" + query));
    ASSERT_EQ(ref.size(), 32u);
    Answer paid = send(query + "&ref=" + ref + "&pay=1");
    ASSERT_EQ(paid.status, 200);
    EXPECT_NE(paid.text.find("<p>paid</p>"), std::string::npos) << paid.text;
    EXPECT_EQ(paid.text.find("<form"), std::string::npos) << "nothing left to pay";
    // The same form sent a second time, as by a double click or a reload, must not pay again.
    EXPECT_EQ(send(query + "&ref=" + ref + "&pay=1").text.find("<p>paid</p>"), std::string::npos);
    Answer again = get("/dorvane/testPay?" + query);
    EXPECT_NE(again.text.find("unknown order"), std::string::npos) << "an order is paid once";
    EXPECT_EQ(again.text.find("<form"), std::string::npos);

    Answer later = enterVeteran();
    ASSERT_EQ(later.result(), 0) << later.text;
    EXPECT_EQ(later.data()["fund"], (json{{"fundstr", "0,0,0,0,0,0,0"}, {"udate", kServerTime * 1000}}));
    // money1Sum adds up what was paid, so a second payment of the order would show here as more
    // than 500.
    EXPECT_EQ(later.data()["user"]["money1Sum"], 500) << "the fund's price, paid once";
}

// Order ids count up, so any page a browser shows could send the form for someone's next order:
// only the reference of the page's own form pays, and only once.
TEST_F(RechargeServer, TheFormPaysOnlyWithTheReferenceOfItsOwnPageAndOnlyOnce) {
    ASSERT_EQ(enterVeteran().result(), 0);
    const std::string orderId = order(871001);
    const std::string query = "uid=80031&pid=" + orderId + "&sid=871001";
    const std::string ref = formReference(get("/dorvane/testPay?" + query));
    ASSERT_EQ(ref.size(), 32u);
    // The forged forms carry no reference, an empty one, a wrong one of full length, and the real
    // one cut to 31 characters, so a matching beginning is not enough.
    for (const std::string& forged : {query + "&pay=1", query + "&ref=&pay=1", query + "&ref=" + std::string(32, '0') + "&pay=1",
                                      query + "&ref=" + ref.substr(0, 31) + "&pay=1"}) {
        Answer tried = send(forged);
        EXPECT_EQ(tried.text.find("<p>paid</p>"), std::string::npos) << forged;
    }
    // A guess that matches no reference leaves the order's own in force, unlike a genuine
    // reference sent with the wrong product, which is used up.
    EXPECT_EQ(formReference(get("/dorvane/testPay?" + query)), ref) << "forged forms spend nothing";
    // The form has no uid, pid or sid: the server finds the order from the reference.
    Answer paid = send("ref=" + ref + "&pay=1");
    EXPECT_NE(paid.text.find("<p>paid</p>"), std::string::npos) << "the reference alone names its order";
    EXPECT_EQ(send("ref=" + ref + "&pay=1").text.find("<p>paid</p>"), std::string::npos);
    EXPECT_EQ(enterVeteran().data()["user"]["money1Sum"], 500) << "paid once";

    // Each order's page has a reference of its own.
    const std::string second = order(871001);
    const std::string ref2 = formReference(get("/dorvane/testPay?uid=80031&pid=" + second + "&sid=871001"));
    EXPECT_EQ(ref2.size(), 32u);
    EXPECT_NE(ref2, ref);
}

TEST_F(RechargeServer, APaymentPageWithAMalformedUidIsABadRequest) {
    ASSERT_EQ(enterVeteran().result(), 0);
    const std::string orderId = order(871001);
    // As sent in a query: "%2B" is a plus, "%20" a blank.
    for (const std::string uid : {"", "abc", "80031x", "-80031", "%2B80031", "%2080031", "8.0031", "123456789012",
                                  "99999999999999999999999", "2147483648"}) {
        // Names the uid in each failure, since all rounds of the loop share the same checks.
        SCOPED_TRACE("uid \"" + uid + "\"");
        const std::string fields = "uid=" + uid + "&pid=" + orderId + "&sid=871001";
        // The list covers empty text, letters, a trailing letter, signs, a leading blank, a
        // fraction and numbers too large. 2147483648 is one past the largest 32-bit int, and
        // 2147483647 is accepted below.
        EXPECT_EQ(get("/dorvane/testPay?" + fields).status, 400);
        // The empty uid is tried on the page only: a form can pay by its reference without naming
        // a uid.
        if (!uid.empty()) {
            EXPECT_EQ(send(fields + "&ref=x&pay=1").status, 400);
        }
    }
    EXPECT_EQ(get("/dorvane/testPay").status, 400);
    Answer unknown = get("/dorvane/testPay?uid=2147483647&pid=" + orderId + "&sid=871001");
    EXPECT_EQ(unknown.status, 200) << "a well-formed uid of no one";
    EXPECT_NE(unknown.text.find("unknown order"), std::string::npos);
}

}  // namespace
}  // namespace testserver::test
