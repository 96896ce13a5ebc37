// The growth fund's key of an update block and the hooks it reaches.

#include <gtest/gtest.h>

#include "tests/client/net/ReplyUpdateFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using testing::ReplyUpdate;

TEST_F(ReplyUpdate, TheFundKeyReachesTheFundHooks) {
  update({{"fund", {{"udate", 1700000000}, {"fundstr", "1,0,0"}}}});
  EXPECT_EQ(owners->kept("setFundDate"), 1700000000);
  EXPECT_EQ(owners->kept("setFundData"), "1,0,0");
  EXPECT_EQ(owners->calls("runFundRechangeFun"), 1);
}

}  // namespace
}  // namespace dorvane
