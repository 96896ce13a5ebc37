// The payment order of every channel code: the order body and its key, the arguments each
// channel's payment receives in order, the info text forms, amounts in cents rounded, the host
// of the chosen area, and the own-account paths (the payment page and the recharge request).

#include <gtest/gtest.h>

#include <httplib.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/RegisterClass.h"
#include "application/controller/result/UserOrderController.h"
#include "application/controller/result/UserRechangePayController.h"
#include "application/controller/result/ChannelOrderController.h"
#include "application/controller/result/ninesdk/UserNineOrderController.h"
#include "application/model/RechangeProxy.h"
#include "application/platform/ChannelTable.h"
#include "application/register/FeatureClasses.h"
#include "engine/data/Md5.h"
#include "engine/web/WebServices.h"
#include "tests/client/account/AccountTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// Records every payment handed to a channel's adapter.
class PayRecorder : public ChannelAdapter {
 public:
  // The record is shared because the factory hands the recorder out as a unique_ptr while the test
  // goes on reading the payments. Recorders of different codes append to the same vector, so its
  // order is the order of the purchases.
  PayRecorder(int code, std::shared_ptr<std::vector<json>> paid) : code_(code), paid_(std::move(paid)) {}
  int code() const override { return code_; }
  void doSdkPay(const json& args) override { paid_->push_back(args); }

 private:
  int code_;
  std::shared_ptr<std::vector<json>> paid_;
};

// A purchase runs from RechangeProxy::sendPay through the order request to the test server, and
// then into a recorder or the browser opener. The tests compare what was sent with what came out
// at that end.
class ChannelOrder : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    json paths = {{"getOrderId", "getOrderId"}};
    GameConfig::getInstance().setHttpInterface(paths);
    registerChannelsClasses(RegisterClass::getInstance());
    ChannelTable::getInstance().reset();
    // Codes 0, 1 and 9 get no recorder. The factories capture this fixture, so TearDown has to
    // reset the table before the fixture goes away.
    for (int code : {2, 3, 4, 5, 6, 7, 8, 10, 11})
      ChannelTable::getInstance().registerAdapter(code, [this, code] { return std::make_unique<PayRecorder>(code, paid); });
    RechangeProxy::getInstance().setRechangeList(shippedTable("payxml"));
    auto user = std::make_shared<UserObject>();
    user->uId = 80031;
    // The quotes in the name must reach the payment arguments unchanged, as the cases for codes 11
    // and 3 expect. Money 7, level 12 and rank 3 all differ, so two of them swapped in an argument
    // list would show.
    user->uName = "老\"镖\"头";
    user->money2 = 7;
    user->setLevel(12);
    user->setRank(3);
    AppModelList::getInstance().cdataModel().userObject = user;
    setArea("http://10.0.0.5:8080/x/");
    // Collects addresses instead of opening them; returning true reports that the page opened. The
    // lambda holds this fixture, which is why TearDown clears the opener.
    engine::WebServices::getInstance().setBrowserOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    engine::WebServices::getInstance().setBrowserOpener(nullptr);
    ChannelTable::getInstance().reset();
    GameConfig::getInstance().loginType = 0;
    AccountTest::TearDown();
  }
  // Replaces the whole server list with one area and chooses it, so the name and host in the
  // payment arguments can come from this entry alone.
  void setArea(const std::string& sIP) {
    ServerProxy::getInstance().setServerList(json::array({{{"sId", 8001}, {"sName", "青龙镖局"}, {"sIP", sIP}}}));
    GameConfig::getInstance().areaid = 8001;
  }
  // Buys a product on a channel code, answering the order with `orderId`.
  void buy(int code, const Payload& product, const json& orderId = "A-7") {
    GameConfig::getInstance().loginType = code;
    // A null id queues no answer here. Tests pass it when they queue their own answer, when the
    // server should number the order itself, or when no order request is expected.
    if (!orderId.is_null()) server.setNextAnswer("getOrderId", {{"result", 0}, {"data", {{"orderId", orderId}}}});
    RechangeProxy::getInstance().sendPay(product);
    ASSERT_TRUE(runUntilIdle());
  }
  static Payload product(int payId = 870001, double money = 6.0, const char* name = "66元宝") {
    return Payload().with("payId", payId).with("money", money).with("payName", name);
  }

  std::shared_ptr<std::vector<json>> paid = std::make_shared<std::vector<json>>();
  std::vector<std::string> opened;
};

TEST_F(ChannelOrder, EachChannelPaysWithItsArgumentsInOrder) {
  const std::string a = "A-7,80031,870001,10.0.0.5";
  const std::string b = "80031,870001,A-7,10.0.0.5";
  const std::string c = "80031,870001,10.0.0.5";
  struct Case {
    int code;
    json args;
  };
  // One purchase of 6.0 yuan in each channel's units: codes 5 and 6 take 600 cents, and code 4
  // takes a unit price of 0.1 with a count of 60. The JSON library compares numbers by value, so 6
  // and 6.0 match each other here.
  const Case cases[] = {
      {11, {6.0, "80031", "老\"镖\"头", "12", a}},
      {2, {"66元宝", 6.0, b}},
      {3, {"A-7", c, 6, "7", "3", "12", "无", "老\"镖\"头", "80031", "青龙镖局"}},
      {4, {"A-7", "870001", "元宝", 0.1, 0.1, 60, "80031"}},
      {5, {1, 600, "A-7", c}},  // the product's place in the list of one set, from 1
      {6, {600, "66元宝", a}},
      {7, {6, 10, "元宝", "A-7", a}},
      {8, {"66元宝", 6, a, "10.0.0.5"}},
      {10, {a, "870001", "66元宝", 6.0, "充值6元，获得66元宝"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.code);
    // All cases share one fixture, so the payments and the request log are emptied to make the
    // counts of 1 below belong to this case alone.
    paid->clear();
    server.clearLog();
    buy(k.code, product());
    ASSERT_EQ(server.requestCount("getOrderId"), 1u);
    json body = lastBody("getOrderId");
    // The key is the MD5 of uId and sId joined without a separator, "80031" then "870001",
    // followed by the signing key. The money and the product name are not part of it.
    EXPECT_EQ(body["key"], engine::md5Hex("80031870001" + std::string(kAccountSigningKey)));
    // With the key checked and removed, the comparison below covers the whole body, so an extra
    // field would fail it as well as a missing one. Code 4 is the case whose order carries no
    // payName.
    body.erase("key");
    json expected = {{"uId", 80031}, {"sId", 870001}, {"money", 6.0}, {"payName", "66元宝"}};
    if (k.code == 4) expected.erase("payName");
    EXPECT_EQ(body, expected);
    ASSERT_EQ(paid->size(), 1u);
    EXPECT_EQ(paid->front(), k.args);
  }
  EXPECT_TRUE(prompts.entries.empty());
}

TEST_F(ChannelOrder, AmountsInCentsAreRoundedAndWholeYuanDropTheFraction) {
  // These prices have no exact binary form. 19.99 × 100 comes out just below 1999, so cutting off
  // the fraction would give 1998 cents; 2.3 / 0.1 comes out just below 23 and would be cut to 22.
  buy(6, product(870001, 19.99));
  buy(7, product(870001, 19.99));
  buy(4, product(870001, 2.3));
  // Nothing is cleared between the purchases, so index 0 is code 6, index 1 is code 7 and index 2
  // is code 4.
  ASSERT_EQ(paid->size(), 3u);
  EXPECT_EQ((*paid)[0][0], 1999);
  EXPECT_EQ((*paid)[1][0], 19);
  EXPECT_EQ((*paid)[2][5], 23) << "the 91 count is 2.3 × 10, not 22";
  // The function counts characters, not bytes: each of these takes three bytes in UTF-8. A name
  // shorter than two characters comes back whole.
  EXPECT_EQ(UserNineOrderController::lastTwoCharacters("宝"), "宝");
  EXPECT_EQ(UserNineOrderController::lastTwoCharacters("a60元宝"), "元宝");
}

TEST_F(ChannelOrder, TheHostIsParsedFromTheAreaAddress) {
  // The addresses cover one without a port, one with a port, and a scheme in capitals. Each has to
  // give the same host, since it is the last field of the info text.
  for (const char* sIP : {"https://10.0.0.5/x/", "http://10.0.0.5:8080/x/", "HTTP://10.0.0.5:1/"}) {
    SCOPED_TRACE(sIP);
    paid->clear();
    setArea(sIP);
    buy(6, product());
    ASSERT_EQ(paid->size(), 1u);
    EXPECT_EQ((*paid)[0][2], "A-7,80031,870001,10.0.0.5");
  }
  // A numeric order id is used as text.
  paid->clear();
  buy(6, product(), 9001);
  ASSERT_EQ(paid->size(), 1u);
  EXPECT_EQ((*paid)[0][2], "9001,80031,870001,10.0.0.5");
}

TEST_F(ChannelOrder, WhatStopsAPayment) {
  // No order id: nothing happens.
  server.setNextAnswer("getOrderId", {{"result", 0}, {"data", json::object()}});
  // Passing null leaves the answer queued above, whose data object is empty, as the one this order
  // receives.
  buy(6, product(), nullptr);
  // No record of the chosen area, and products missing from the table: a purchase error, still
  // signed in.
  GameConfig::getInstance().areaid = 9999;
  buy(6, product());
  // The known area is put back so that the next two purchases can fail only because of the
  // product.
  GameConfig::getInstance().areaid = 8001;
  buy(5, product(879999));
  buy(10, product(879999));
  // Code 9 and an interface without a path send nothing at all.
  server.clearLog();
  buy(9, product(), nullptr);
  GameConfig::getInstance().setHttpInterface({{"getOrderId", ""}});
  buy(6, product(), nullptr);
  // The log was cleared before the last two purchases, so zero speaks for them and not for the
  // earlier ones, which may have sent orders.
  EXPECT_EQ(server.requestCount("getOrderId"), 0u);

  EXPECT_TRUE(paid->empty());
  // Six purchases give three prompts: one for the unknown area and two for the unknown products.
  // The order without an id, code 9 and the empty path stay silent.
  EXPECT_EQ(prompts.texts(), std::vector<std::string>(3, ChannelOrderController::kCannotPayText));
  EXPECT_TRUE(scenes.names.empty()) << "no return to the login screen";
}

TEST_F(ChannelOrder, TheGrowthFundOpensThePaymentPageOnTheOwnAccountBuild) {
  // The order id holds a space and an ampersand to show that it is percent-encoded: "7 8&9"
  // becomes "7%208%269". Unencoded, the ampersand would end the pid value and start another
  // parameter.
  buy(0, product(RechangeProxy::kFundPayId, 50.0, "成长基金"), "7 8&9");
  ASSERT_EQ(server.requestCount("getOrderId"), 1u);
  EXPECT_EQ(opened, std::vector<std::string>{server.baseUrl() + "testPay?uid=80031&pid=7%208%269&sid=871001"});
  EXPECT_TRUE(paid->empty());

  // Only http and https pages reach the browser.
  opened.clear();
  GameConfig::getInstance().apiMainPath = "javascript:alert(1)//";
  UserOrderController::Order o;
  o.orderId = "1";
  // Both results matter: openInBrowser returns false for the javascript: address, and the opener
  // is not called, so opened stays empty.
  EXPECT_FALSE(engine::WebServices::getInstance().openInBrowser(UserOrderController::pageUrl(o)));
  EXPECT_TRUE(opened.empty());
}

TEST_F(ChannelOrder, WithoutABrowserThePlayerIsToldWhereToPayTheFund) {
  // Replaces the opener from SetUp with one that still records the address but reports that no
  // page could be opened.
  engine::WebServices::getInstance().setBrowserOpener([this](const std::string& url) {
    opened.push_back(url);
    return false;
  });
  bool completed = false;
  Payload fund = product(RechangeProxy::kFundPayId, 50.0, "成长基金");
  fund.withAny("completeFun", std::function<void()>([&] { completed = true; }));
  buy(0, fund, "A-7");
  ASSERT_EQ(opened.size(), 1u);
  // The prompt has to contain the very address the opener refused, so the player can open it by
  // hand.
  EXPECT_EQ(prompts.texts(), std::vector<std::string>{UserOrderController::kNoBrowserText + opened[0]});
  EXPECT_TRUE(completed) << "the order stays open, as after a page that opened";
  EXPECT_TRUE(scenes.names.empty()) << "no return to the login screen";
}

TEST_F(ChannelOrder, AnOrdinaryProductOnTheOwnAccountBuildNeedsTheRechargeInterface) {
  // SetUp maps only getOrderId, so the recharge request has no path yet, and codes 0 and 1 each
  // end in the no-payment prompt.
  buy(0, product(), nullptr);
  buy(1, product(), nullptr);
  EXPECT_EQ(prompts.texts(), std::vector<std::string>(2, UserRechangePayController::kNoPaymentText));

  // With the interface mapped, the recharge request goes out signed over uid, tid and payId.
  server.setNextAnswer("ownPay", {{"result", 0}, {"data", json::object()}});
  GameConfig::getInstance().setHttpInterface({{"", "ownPay"}});
  GameConfig::getInstance().tid = "t-1";
  buy(0, product(), nullptr);
  ASSERT_EQ(server.requestCount("ownPay"), 1u);
  const json body = lastBody("ownPay");
  EXPECT_EQ(body["uid"], 80031);
  EXPECT_EQ(body["tid"], "t-1");
  EXPECT_EQ(body["payId"], 870001);
  // The signed text is uid, tid and payId joined without separators, "80031" + "t-1" + "870001",
  // with the signing key at the end. Changing their order changes the hash.
  EXPECT_EQ(body["key"], engine::md5Hex("80031t-1870001" + std::string(kAccountSigningKey)));
}

TEST_F(ChannelOrder, TheTestServerHandsOutOrdersAndShowsThePaymentPage) {
  // No answer is queued, so the test server numbers the order itself: 500001 here and 500002 for
  // the purchase on code 6.
  buy(0, product(RechangeProxy::kFundPayId, 50.0, "成长基金"), nullptr);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], server.baseUrl() + "testPay?uid=80031&pid=500001&sid=871001");
  buy(6, product(), nullptr);
  ASSERT_EQ(paid->size(), 1u);
  EXPECT_EQ((*paid)[0][2], "500002,80031,870001,10.0.0.5") << "each order one more";

  httplib::Client http("127.0.0.1", server.port());
  auto page = http.Get(opened[0].substr(opened[0].find("/", 7)));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  for (const char* part : {"uid: 80031", "pid: 500001", "sid: 871001", "open order", "/test/recharge"})
    EXPECT_NE(page->body.find(part), std::string::npos) << part;
  // The sid decodes to "<b>" and does not belong to order 500001. The page must therefore call the
  // order unknown, and must not repeat the tag as markup.
  auto forged = http.Get("/dorvane/testPay?uid=80031&pid=500001&sid=%3Cb%3E");
  ASSERT_TRUE(forged);
  EXPECT_EQ(forged->body.find("<b>"), std::string::npos) << "query values are escaped";
  EXPECT_NE(forged->body.find("unknown order"), std::string::npos);

  // Orders only for a known player and product.
  AppModelList::getInstance().cdataModel().userObject->uId = 4;
  buy(6, product(), nullptr);
  // The list was not cleared after the purchase above, so a size still at 1 means the unknown
  // player's order led to no payment.
  EXPECT_EQ(paid->size(), 1u);
}

}  // namespace
}  // namespace dorvane
