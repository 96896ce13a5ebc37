// The first recharge badge and the growth fund entry on the hall's menus.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/model/FundProxy.h"
#include "tests/client/hall/HallMenusFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using testing::HallMenus;
using testing::Names;
using testing::kInsideOffers;
using testing::kOutsideOffers;

// Checks that the first recharge badge follows activity value "3", lit at 1 and dark at -1, and
// that the growth fund entry asks for the fund state when it is not yet known.
TEST_F(HallMenus, TheFirstRechargeBadgeFollowsItsActivityValue) {
  expectUpperBadges({
      {"first recharge to claim", [] { GameConfig::getInstance().initActivity = {{"3", 1}}; }, "rechange_activity_view",
       true},
      {"first recharge claimed", [] { GameConfig::getInstance().initActivity = {{"3", -1}}; }, "rechange_activity_view",
       false},
  });
}

TEST_F(HallMenus, TheFundEntryFetchesTheFundStateFirst) {
  auto menu = make<CentreUpMenuView>();
  // False stands for a login that has not asked yet; with true the same entry opens the fund
  // screen directly.
  FundProxy::getInstance().isTrue = false;
  menu->touchFun("growth_btn");
  EXPECT_TRUE(FundProxy::getInstance().isTrue) << "the state is asked for once per login";
  FundProxy::getInstance().dispose();
}

}  // namespace
}  // namespace dorvane
