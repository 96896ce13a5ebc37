// The bandits' entry on the hall's side column.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/model/BanditsProxy.h"
#include "application/model/ChatProxy.h"
#include "application/view/ui/components/mian/RightMenuView.h"
#include "tests/client/hall/HallMenusFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using testing::HallMenus;
using testing::Names;
using testing::kInsideOffers;
using testing::kOutsideOffers;

// Builds the side column with the bandit flag raised, hands touchFun the entry's button name in
// place of a real tap, and expects BanditsProxy to count one more call.
TEST_F(HallMenus, TheSideColumnsBanditsEntryGoesThroughTheBanditsProxy) {
  ChatProxy::getInstance().isBandit = true;
  auto menu = std::make_shared<RightMenuView>();
  root->addChild(menu);
  // The counter sits in a shared instance and may already be above zero, so only the difference is
  // compared.
  const int bandits = BanditsProxy::getInstance().banditsCalls();
  menu->touchFun("jydd_btn");
  EXPECT_EQ(BanditsProxy::getInstance().banditsCalls(), bandits + 1);
  ChatProxy::getInstance().isBandit = false;
  menu->delPanel();
}

}  // namespace
}  // namespace dorvane
