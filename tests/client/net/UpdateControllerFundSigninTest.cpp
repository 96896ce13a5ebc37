// The sign-in key and the full bag's gift fetch of an update block, through the sign-in and gift
// proxies' own hooks.

#include <gtest/gtest.h>

#include "application/model/GiftProxy.h"
#include "application/model/SigninProxy.h"
#include "tests/client/net/ReplyUpdateFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using testing::ReplyUpdate;

TEST_F(ReplyUpdate, TheSigninKeySetsTheDaysAndTheirCount) {
  auto& signin = SigninProxy::getInstance();
  // The table supplies the days and the update only marks them, so all 20 stay listed although the
  // key names three.
  signin.setSigninList(testing::shippedTable("loginAwardxml"));
  signin.connectUpdateHooks();
  update({{"awardLogin", "1,1,0"}});
  // The count matches the marks equal to 1: two in "1,1,0", then one in "2,1". In the second text
  // day 1 carries a 2, and day 2 comes to the front.
  EXPECT_EQ(signin.signinLeng, 2);
  EXPECT_EQ(signin.getSigninList().size(), 20u);
  update({{"awardLogin", "2,1"}});
  EXPECT_EQ(signin.signinLeng, 1);
  EXPECT_EQ(signin.getSigninList().front()->loginDay, 2);
}

TEST_F(ReplyUpdate, AFullBagFetchesTheGiftsByItself) {
  GiftProxy::getInstance().connectUpdateHooks();
  auto& config = GameConfig::getInstance();
  config.setHttpInterface({{"getGifts", "getGifts"}});
  config.apiMainPath = "http://127.0.0.1:9/dorvane/";
  // The null case has to run first: the request flag is not reset between the two updates, so a
  // flag raised earlier would hide the difference. What counts is that a value is present, even 0.
  update({{"user", {{"packFull", nullptr}}}});
  EXPECT_FALSE(config.isRequestServer) << "a null packFull is no full bag";
  update({{"user", {{"packFull", 0}}}});
  EXPECT_TRUE(config.isRequestServer) << "the gift list is asked for";
  // The request is dropped and the flag lowered by hand because the queue and the config are
  // singletons that outlive this test.
  ConnectionQueue::getInstance().cancelAll();
  config.isRequestServer = false;
}

}  // namespace
}  // namespace dorvane
