// The product table and the payment start; the growth fund's rows and days, counted in the
// server's zone whatever the device's.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "application/GameConfig.h"
#include "application/model/FundProxy.h"
#include "application/model/RechangeFareProxy.h"
#include "application/model/RechangeProxy.h"
#include "application/model/VipProxy.h"
#include "application/vo/object/SystemObject.h"
#include "system/manager/SysTimeEventManager.h"
#include "tests/client/chat/ChatTestSupport.h"
#include "tests/client/support/ClientTestSupport.h"

namespace dorvane {
namespace {

using namespace dorvane::testing;

// Runs the shipped table once per value of system, then checks ordering and lookups. The visible
// list is narrow, holding one product set without the fund, while lookups by id still reach the
// other set and the fund.
TEST(RechangeProducts, TheListOffersOneSetOfProductsLeavesOutTheFundAndSortsByIngots) {
  auto& config = GameConfig::getInstance();
  const int savedSystem = config.system;
  struct Case {
    int system;
    std::vector<int> ids;
  };
  // Values 2 and 0 share a set. For 1 the id 873001 comes before 872001 because the order follows
  // ingots, not ids.
  const std::vector<Case> cases = {
      {2, {870001, 870002, 870003, 870004, 870005, 870006, 870007}},
      {0, {870001, 870002, 870003, 870004, 870005, 870006, 870007}},
      {1, {873001, 872001, 872002, 872003, 872004, 872005, 872006, 872007}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system);
    config.system = c.system;
    // The table is handed over again after system changes, so that the list is built under the
    // value being tested.
    RechangeProxy::getInstance().setRechangeList(shippedTable("payxml"));
    std::vector<int> ids;
    std::set<int> ingots;
    for (const auto& item : RechangeProxy::getInstance().getRechangeList()) {
      ids.push_back(item->payId);
      EXPECT_TRUE(ingots.insert(item->vcion).second) << "each product shows once: " << item->vcion;
    }
    EXPECT_EQ(ids, c.ids);
  }
  // Only EXPECT checks stand above, so a failed one still reaches this restore. The checks below
  // hold whichever set the restored value selects.
  config.system = savedSystem;

  auto& proxy = RechangeProxy::getInstance();
  proxy.setRechangeList(shippedTable("payxml"));
  const auto& list = proxy.getRechangeList();
  for (std::size_t i = 1; i < list.size(); ++i) EXPECT_LE(list[i - 1]->vcion, list[i]->vcion);
  for (const auto& item : list) EXPECT_NE(item->payId, RechangeProxy::kFundPayId);
  EXPECT_TRUE(proxy.getRechangeItem(872001)) << "the other set stays in the index";
  ASSERT_TRUE(proxy.fundObj());
  EXPECT_EQ(proxy.fundObj()->money, 50.0);
  // The fund keeps a position here although the list leaves it out. An unknown id gives -1, and a
  // null item from the lookup below.
  EXPECT_EQ(proxy.getRechangeIndex(871001), 7);
  EXPECT_EQ(proxy.getRechangeIndex(879999), -1);
  EXPECT_EQ(proxy.getRechangeItem(871001), proxy.fundObj()) << "the fund is in the index";
  ASSERT_TRUE(proxy.getRechangeItem(870002));
  EXPECT_EQ(proxy.getRechangeItem(870002)->vcion, 330);
  EXPECT_EQ(proxy.getRechangeItem(870002)->money, 30.0);
  EXPECT_FALSE(proxy.getRechangeItem(879999));
}

// sendPay looks up the order registered for the current loginType and hands it the payload
// unchanged. With nothing registered it shows the not-available prompt, so channels 0 and 9
// account for one prompt each and channel 3 for none.
TEST(RechangePayment, GoesToTheOrderOfTheBuildsChannel) {
  auto& config = GameConfig::getInstance();
  const int savedType = config.loginType;
  PromptRecorder prompts;
  const Payload pay = Payload().with("payId", 870001).with("money", 6.0).with("payName", "66元宝");

  config.loginType = 0;
  RechangeProxy::getInstance().sendPay(pay);
  ASSERT_EQ(prompts.texts.size(), 1u) << "no order request yet";
  EXPECT_EQ(prompts.texts[0], RechangeProxy::kNotAvailable);

  std::vector<nlohmann::json> asked;
  // The order returns a null controller, so sendPay must cope with getting none back.
  RechangeProxy::registerOrder(3, [&](const Payload& p) {
    asked.push_back(p.plain());
    return std::shared_ptr<BaseController>();
  });
  config.loginType = 3;
  RechangeProxy::getInstance().sendPay(pay);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], (nlohmann::json{{"payId", 870001}, {"money", 6.0}, {"payName", "66元宝"}}));

  config.loginType = 9;  // a channel without payments
  RechangeProxy::getInstance().sendPay(pay);
  EXPECT_EQ(prompts.texts.size(), 2u);

  // Registrations outlive the test, and this one refers to the local vector, so it has to be taken
  // out before the function returns.
  RechangeProxy::registerOrder(3, nullptr);
  config.loginType = savedType;
}

TEST(VipLevels, TheListHoldsTheElevenLevelsInTableOrder) {
  auto& vip = VipProxy::getInstance();
  // A table without level rows yields a null list rather than an empty one, so callers have to
  // test the pointer before reading it.
  vip.setVipList(std::make_shared<engine::XmlDocument>(engine::XmlDocument::parse("<payVips/>")));
  EXPECT_EQ(vip.getVipArr(), nullptr) << "no level row";
  vip.setVipList(shippedTable("payVipxml"));
  const auto* levels = vip.getVipArr();
  ASSERT_TRUE(levels);
  ASSERT_EQ(levels->size(), 11u);
  EXPECT_EQ(levels->front()->vipLevel, 1);
  EXPECT_EQ(levels->front()->vipMoney, 60);
  // Index 3 is level 4, since levels start at 1 and positions at 0.
  EXPECT_EQ((*levels)[3]->vipMoney, 1000);
  EXPECT_EQ(levels->back()->vipLevel, 11);
  EXPECT_EQ(levels->back()->cardUpSale, 70);
}

// The row's welfareCard stays text and is compared as a string, while the id and the ingot amount
// are numbers.
TEST(RechangeWelfare, RowsInTableOrder) {
  auto& fare = RechangeFareProxy::getInstance();
  fare.setRechangeList(shippedTable("payWelfarexml"));
  const auto* rows = fare.getRechangeList();
  ASSERT_TRUE(rows);
  ASSERT_FALSE(rows->empty());
  EXPECT_EQ(rows->front()->welfareId, 1);
  EXPECT_EQ(rows->front()->vcionNum, 60);
  EXPECT_EQ((*rows)[1]->welfareCard, "100102");
}

// Swaps in a configuration holding only a fund text and drives the server clock by hand. Config,
// rows, clock and time zone are shared by the whole process, so TearDown has to put each of them
// back.
class FundDays : public ::testing::Test {
 protected:
  // Rows are separated by "#;#". A price may stand in front, closed by "##"; this text has none.
  static constexpr const char* kShippedFund =
      "0,990002,500#;#0,990002,100#;#0,990002,200#;#0,990002,300#;#0,990002,400#;#0,990002,600#;#0,990002,900";
  // 2026-03-10 00:00:00 in UTC+8, in seconds.
  static constexpr double kDayStart = 1773072000;

  void SetUp() override {
    saved = GameConfig::getInstance().initSystemInfo;
    useConfig(kShippedFund);
  }
  void TearDown() override {
    // The saved configuration goes back before rebuildRows, because the rows are made from
    // whatever configuration is set at that moment.
    GameConfig::getInstance().initSystemInfo = saved;
    fund().dispose();
    fund().rebuildRows();
    SysTimeEventManager::getInstance().systimeNum = 0;
    if (zone) {
      unsetenv("TZ");
      tzset();
    }
  }
  static FundProxy& fund() { return FundProxy::getInstance(); }
  // dispose clears the purchase state and rebuildRows then reads the new text. References to rows
  // taken earlier should be fetched again after this call.
  void useConfig(const std::string& text) {
    auto rules = std::make_shared<SystemObject>();
    rules->fundConfig = text;
    GameConfig::getInstance().initSystemInfo = rules;
    fund().dispose();
    fund().rebuildRows();
  }
  std::vector<int> states() {
    std::vector<int> out;
    for (const auto& row : fund().getFundListArr()) out.push_back(row.state);
    return out;
  }

  std::shared_ptr<SystemObject> saved;
  bool zone = false;
};

TEST_F(FundDays, TheShippedConfigurationHasSevenRowsAndNoPrice) {
  const auto& rows = fund().getFundListArr();
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0].id, 1);
  EXPECT_EQ(rows[0].award, "0,990002,500");
  EXPECT_EQ(rows[6].award, "0,990002,900");
  EXPECT_EQ(fund().money, 0);
  // The text before "##" becomes the price, 300. Splitting the rest at "#;#" gives two rows, and
  // the plain ";" inside the first stays in its award, joining two items.
  useConfig("300##0,990002,10;1,100101,1#;#0,990002,20");
  ASSERT_EQ(fund().getFundListArr().size(), 2u);
  EXPECT_EQ(fund().money, 300);
  EXPECT_EQ(fund().getFundListArr()[0].award, "0,990002,10;1,100101,1");
  useConfig("");
  EXPECT_TRUE(fund().getFundListArr().empty());
  fund().setFundData("1");
  EXPECT_FALSE(fund().isBuy) << "a fund without rows takes no update";
}

TEST_F(FundDays, BoughtTwoServerDaysAgoWhateverTheDevicesZone) {
  for (const char* tz : {"UTC0", "America/Los_Angeles", "Asia/Tokyo"}) {
    setenv("TZ", tz, 1);
    tzset();
    zone = true;
    useConfig(kShippedFund);
    // Bought at 23:30 two server days ago; now 08:00 today.
    SysTimeEventManager::getInstance().systimeNum = kDayStart + 8 * 3600;
    // The purchase time is in milliseconds while the clock is in seconds. The clock must be set
    // first because setDate works out dayNum from it.
    fund().setDate(static_cast<long long>((kDayStart - 86400 - 1800) * 1000));
    fund().setFundData("1,0,0,0,0,0,0");
    EXPECT_TRUE(fund().isBuy);
    // By server days this is 8, 9 and 10 March, so 3. Counted in Los Angeles or Tokyo time the
    // same two moments would span only 2 days.
    EXPECT_EQ(fund().dayNum, 3) << tz;
    // The first three rows take their values from the data. The other four stay at -1 although the
    // data holds 0 for them, because their days have not come.
    EXPECT_EQ(states(), (std::vector<int>{1, 0, 0, -1, -1, -1, -1})) << tz;
  }
}

TEST_F(FundDays, TheDayCountIncludesBothEnds) {
  const int zoneOffset = 8 * 3600;
  const auto bought = static_cast<std::int64_t>((kDayStart + 3600) * 1000);
  struct Case {
    double now;
    int days;
  };
  const Case cases[] = {
      {kDayStart + 3600, 1},            // the purchase moment
      {kDayStart + 86399, 1},           // the purchase day's last second
      {kDayStart + 86400, 2},           // 00:00:00 of the second day
      {kDayStart + 10 * 86400, 11},     // ten days after: clamped to the rows below
      {kDayStart - 1, 0},               // a purchase in the future
  };
  // daysIncluded compares calendar days, not elapsed time: bought at 01:00, the count becomes 2 at
  // the next midnight, after 23 hours.
  for (const auto& c : cases) EXPECT_EQ(FundProxy::daysIncluded(bought, c.now, zoneOffset), c.days) << c.now;

  SysTimeEventManager::getInstance().systimeNum = kDayStart + 10 * 86400;
  fund().setDate(bought);
  // The raw count for this date is 11, but dayNum stops at the number of rows, 7.
  EXPECT_EQ(fund().dayNum, 7);
  useConfig(kShippedFund);
  SysTimeEventManager::getInstance().systimeNum = kDayStart;
  // The purchase now lies a day ahead of the clock, which gives day 0, so no row opens.
  fund().setDate(bought + 86400000LL);
  EXPECT_EQ(fund().dayNum, 0);
  EXPECT_EQ(states(), std::vector<int>(7, -1));
  fund().setDate(0);
  EXPECT_EQ(fund().purchaseMs(), bought + 86400000LL) << "0 changes nothing";
}

TEST_F(FundDays, LogoutPutsTheRowsBackButKeepsTheDays) {
  SysTimeEventManager::getInstance().systimeNum = kDayStart + 86400;
  fund().setDate(static_cast<std::int64_t>(kDayStart * 1000));
  fund().setFundData("1");
  fund().isTrue = true;
  // dispose resets the rows and both flags but leaves dayNum, here 2 for the purchase day and the
  // day after. The old count therefore stands until setDate is called again.
  fund().dispose();
  EXPECT_EQ(states(), std::vector<int>(7, -1));
  EXPECT_FALSE(fund().isBuy);
  EXPECT_FALSE(fund().isTrue);
  EXPECT_EQ(fund().dayNum, 2);
}

}  // namespace
}  // namespace dorvane
