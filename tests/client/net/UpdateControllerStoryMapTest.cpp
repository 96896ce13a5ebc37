// The story map's keys of an update block and the hooks they reach.

#include <gtest/gtest.h>

#include "tests/client/net/ReplyUpdateFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using testing::ReplyUpdate;

TEST_F(ReplyUpdate, TheMapAndStageKeysReachTheStoryMapsHooks) {
  update({{"maps", "1,2"}, {"points", 7}});
  EXPECT_EQ(owners->kept("setOpenBright"), "1,2");
  EXPECT_EQ(owners->kept("setTollArr"), "7");
}

}  // namespace
}  // namespace dorvane
