// What the activity proxies forget at logout.

#include <gtest/gtest.h>

#include "application/model/DailyLogProxy.h"
#include "tests/client/model/PlayerDataFixture.h"

namespace dorvane {
namespace {

using testing::PlayerData;

TEST_F(PlayerData, LogoutForgetsTheDailyMark) {
  DailyLogProxy::getInstance().isDaily = true;
  model().bowOut();
  EXPECT_FALSE(DailyLogProxy::getInstance().isDaily);
}

}  // namespace
}  // namespace dorvane
