// The activity entries of an update block reach the activity proxies by number; 3 and 6 are only
// kept in the activity map.

#include <gtest/gtest.h>

#include "application/GameConfig.h"
#include "application/model/DailyLogProxy.h"
#include "application/model/OpenServiceProxy.h"
#include "tests/client/activity/ActivityTable.h"
#include "tests/client/net/ReplyUpdateFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using testing::ReplyUpdate;

// The hooks have to be connected before the block is applied, since it is through them that the
// proxies receive their entries.
TEST_F(ReplyUpdate, ActivityEntriesReachTheActivityProxiesByNumber) {
  testing::loadActivityTable();
  auto& open = OpenServiceProxy::getInstance();
  auto& daily = DailyLogProxy::getInstance();
  open.connectUpdateHooks();
  daily.connectUpdateHooks();
  update({{"activeList",
           {{"1", "1,0"}, {"2", "0;1,1,0,0,0"}, {"3", 50}, {"4", "{\"10\":0}"}, {"5", "3"}, {"6", 9}, {"7", "2"}}}});
  const json& map = GameConfig::getInstance().initActivity;
  // The map is const here, so [] cannot add a missing key; the entry must already exist when it is
  // read.
  EXPECT_EQ(map["3"], 50);
  EXPECT_EQ(map["6"], 9);
  EXPECT_EQ(map["5"], "3") << "kept as sent";
  EXPECT_TRUE(daily.isDaily);
  // In "1,0" the second mark is the 0, and day 2 is the one listed first.
  ASSERT_EQ(daily.getDailyLogList().front()->loginDay, 2);
  // After the semicolon in "0;1,1,0,0,0" the first 0 stands in third place, which gives 3.
  EXPECT_EQ(open.nextNowPoint(), 3);
  // Entry 4 is JSON held in a text; its key 10 is the level asked for and its value 0 the state.
  EXPECT_EQ(open.levelPack(10)->state, 0);
  EXPECT_EQ(open.drinkingIndex(), 3);
  EXPECT_EQ(open.wealthIndex(), 2);
  EXPECT_TRUE(open.getOpenId(OpenServiceProxy::kLevelPanel)->isTrue);
  EXPECT_FALSE(open.getOpenId(OpenServiceProxy::kWealthPanel)->isTrue);
  EXPECT_FALSE(open.getOpenId(OpenServiceProxy::kDrinkingPanel)->isTrue) << "3 drinks of 2 taken";
}

}  // namespace
}  // namespace dorvane
