// The activity entries of an update block and the hooks they reach by number.

#include <gtest/gtest.h>

#include "tests/client/net/ReplyUpdateFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using testing::ReplyUpdate;

TEST_F(ReplyUpdate, ActivityEntriesAreHandedOnByNumber) {
  update({{"activeList", {{"1", "2,1"}, {"5", 3}, {"3", 50}, {"7", "2"}, {"4", "{\"10\":0}"}}}});
  EXPECT_EQ(owners->kept("setDailyLogList"), "2,1");
  EXPECT_EQ(owners->kept("setDrinkingIndex"), 3);
  EXPECT_EQ(owners->kept("setWealthIndex"), 2);
  EXPECT_EQ(owners->kept("setLevelArr"), "{\"10\":0}");
  EXPECT_EQ(owners->calls("setNowArr"), 0);
  update({{"activeList", {{"2", "x"}}}});
  EXPECT_EQ(owners->kept("setNowArr"), "x");
}

}  // namespace
}  // namespace dorvane
