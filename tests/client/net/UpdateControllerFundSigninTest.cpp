// The sign-in key and the full bag's gift fetch of an update block, and the hooks they reach.

#include <gtest/gtest.h>

#include "tests/client/net/ReplyUpdateFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using testing::ReplyUpdate;

TEST_F(ReplyUpdate, TheSigninKeyReachesTheSigninHook) {
  update({{"awardLogin", "1,1,0"}});
  EXPECT_EQ(owners->kept("setSigninState"), "1,1,0");
}

TEST_F(ReplyUpdate, AFullBagFetchesTheGifts) {
  update({{"user", {{"packFull", 0}}}});
  EXPECT_EQ(owners->calls("sendGetGift"), 1);
  update({{"user", {{"packFull", nullptr}}}});
  EXPECT_EQ(owners->calls("sendGetGift"), 1);
}

}  // namespace
}  // namespace dorvane
