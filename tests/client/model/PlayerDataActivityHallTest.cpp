// What the activity proxies forget at logout, and what they keep until the next state block.

#include <gtest/gtest.h>

#include "application/GameConfig.h"
#include "application/model/DailyLogProxy.h"
#include "application/model/OpenServiceProxy.h"
#include "tests/client/activity/ActivityTable.h"
#include "tests/client/model/PlayerDataFixture.h"

namespace dorvane {
namespace {

using testing::PlayerData;

// Puts the open-service and daily-log proxies into a state with rewards to claim, logs out once
// through the model, then reads both back. Pack states, the isNows mark and the configured
// activity rows go. The two picked indexes and the nowArr entries outlive the logout.
TEST_F(PlayerData, LogoutLocksEveryPackAndClearsTheHintsButKeepsTheCounts) {
  testing::loadActivityTable();
  auto& open = OpenServiceProxy::getInstance();
  auto& daily = DailyLogProxy::getInstance();
  GameConfig::getInstance().initActivity = {{"3", 50}};
  daily.setDailyLogList("1,0,0");
  open.setLevelArr("{\"5\":1,\"10\":0}");
  open.setNowArr("x;1,0,0,0,0");
  open.isNows = true;
  open.setDrinkingIndex(1);
  open.setWealthIndex(0);
  const auto before = open.getOpenId(1006);
  // Stops here if nothing could be claimed beforehand, since the same call turning false after
  // logout would then prove nothing.
  ASSERT_TRUE(open.isTrue());

  model().bowOut();

  EXPECT_TRUE(GameConfig::getInstance().initActivity.empty());
  EXPECT_FALSE(daily.isDaily);
  // The size is checked before the loop, because a loop over an empty list would pass without
  // testing a pack.
  EXPECT_EQ(daily.getDailyLogList().size(), 7u) << "every pack locked again, none taken";
  for (const auto& pack : daily.getDailyLogList()) EXPECT_EQ(pack->state, -1) << pack->loginDay;
  EXPECT_EQ(open.levelArr().size(), 10u);
  for (const auto& pack : open.levelArr()) EXPECT_EQ(pack->state, -1) << pack->level;
  EXPECT_FALSE(open.isTrue());
  EXPECT_FALSE(open.isNows);
  EXPECT_NE(open.getOpenId(1006), before) << "the records are rebuilt";
  EXPECT_EQ(open.drinkingIndex(), 1) << "kept until the next activeList";
  EXPECT_EQ(open.wealthIndex(), 0);
  EXPECT_EQ(open.nowArr().size(), 5u);
}

}  // namespace
}  // namespace dorvane
