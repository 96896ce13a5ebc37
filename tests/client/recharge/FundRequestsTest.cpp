// The growth-fund requests against the local test server in-process: the hall's fund button
// fetches the state once and opens the fund screen, a due row is claimed once.

#include <gtest/gtest.h>

#include <memory>

#include "application/event/GameSignals.h"
#include "application/model/FundProxy.h"
#include "application/vo/object/SystemObject.h"
#include "tests/client/shop/ShopTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// Runs the growth-fund model against the in-process server, with a purchase dated one day back.
// The fixture installs its own reward rules and rebuilds the rows from them, then sets client and
// server to the same time, because the day number decides which rows are due. A test asks for the
// state first, which ends in the fund screen's signal, and only then claims rows. Teardown
// restores the rules before rebuilding, so later tests get rows made from the former ones.
class FundRequests : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    auto& config = GameConfig::getInstance();
    saved = config.initSystemInfo;
    auto rules = std::make_shared<SystemObject>();
    // Seven rows parted by "#;#", matching the seven entries the tests expect in the list.
    rules->fundConfig = "0,990002,500#;#0,990002,100#;#0,990002,200#;#0,990002,300#;#0,990002,400#;#0,990002,600#;#0,990002,900";
    config.initSystemInfo = rules;
    config.setHttpInterface({{"buyFund", "buyFund"}, {"getFund", "getFund"}});
    fund().connectUpdateHooks();
    fund().dispose();
    // Must come after the new rules are set, since the rows are built from them; dispose() before
    // it clears the state an earlier test fetched.
    fund().rebuildRows();
    // Bought yesterday (server day), nothing claimed; both clocks agree.
    const double now = SysTimeEventManager::getInstance().systimeNum = 1773072000 + 12 * 3600;
    server.setTime(static_cast<std::int64_t>(now));
    server.withState([&](testserver::GameState& s) {
      s.playerData(*s.findRole(kVeteranAcc, kVeteranServer))["fund"] = {
          {"fundstr", "0,0,0,0,0,0,0"}, {"udate", static_cast<std::int64_t>((now - 86400) * 1000)}};
    });
  }
  void TearDown() override {
    fund().dispose();
    GameConfig::getInstance().initSystemInfo = saved;
    fund().rebuildRows();
    ShopFixture::TearDown();
  }
  static FundProxy& fund() { return FundProxy::getInstance(); }

  std::shared_ptr<SystemObject> saved;
  Routed scenes{GameSignals::scenesViewSignal};
};

TEST_F(FundRequests, TheFirstPressFetchesTheStateAndALaterOneOpensAtOnce) {
  fund().sendGetFund();
  EXPECT_TRUE(scenes.seen.empty()) << "the screen waits for the state";
  ASSERT_TRUE(runUntil([&] { return !scenes.seen.empty(); }));
  EXPECT_EQ(scenes.last(), "scenes_fund_view");
  EXPECT_EQ(server.requestCount("buyFund"), 1u);
  EXPECT_TRUE(fund().isBuy);
  // The day of purchase counts as day 1, so a purchase one day back makes today day 2. Rows 1 and
  // 2 have come due, row 3 has not: state 0 is due and unclaimed, -1 not yet due.
  EXPECT_EQ(fund().dayNum, 2);
  ASSERT_EQ(fund().getFundListArr().size(), 7u);
  EXPECT_EQ(fund().getFundListArr()[1].state, 0);
  EXPECT_EQ(fund().getFundListArr()[2].state, -1);

  fund().sendGetFund();
  EXPECT_EQ(scenes.seen.size(), 2u) << "opened without a request";
  // Gives a late request the chance to go out before the count is checked.
  runUntilIdle();
  EXPECT_EQ(server.requestCount("buyFund"), 1u);

  // A new server day asks again.
  SysTimeEventManager::getInstance().systimeNum += 86400;
  // The server's clock has to move along with the client's, so that both count the same new day
  // and the answer says day 3.
  server.setTime(static_cast<std::int64_t>(SysTimeEventManager::getInstance().systimeNum));
  fund().sendGetFund();
  ASSERT_TRUE(runUntil([&] { return scenes.seen.size() == 3u; }));
  EXPECT_EQ(server.requestCount("buyFund"), 2u);
  EXPECT_EQ(fund().dayNum, 3);
}

TEST_F(FundRequests, ADueRowIsClaimedOnceAndARowNotDueIsNotSent) {
  fund().sendGetFund();
  ASSERT_TRUE(runUntil([&] { return !scenes.seen.empty(); }));
  int back = 0;
  fund().sendGetOneFund(3, [&] { ++back; });
  EXPECT_EQ(server.requestCount("getFund"), 0u) << "row 3 is not due";

  // Rows are numbered from 1 here, while the list is indexed from 0: row 2 is entry 1.
  fund().sendGetOneFund(2, [&] { ++back; });
  // Waiting for exactly 1 relies on the refused claim above not having run its callback; otherwise
  // the wait would end before the answer arrived.
  ASSERT_TRUE(runUntil([&] { return back == 1; }));
  EXPECT_EQ(fund().getFundListArr()[1].state, 1);
  EXPECT_EQ(AppModelList::getInstance().cdataModel().userObject->money1, 5100);
  fund().sendGetOneFund(2, [&] { ++back; });
  runUntilIdle();
  EXPECT_EQ(server.requestCount("getFund"), 1u) << "a claimed row is not sent again";
}

}  // namespace
}  // namespace dorvane
