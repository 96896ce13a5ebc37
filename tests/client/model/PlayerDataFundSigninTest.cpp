// What the growth fund and sign-in proxies forget at logout.

#include <gtest/gtest.h>

#include "application/model/FundProxy.h"
#include "application/model/SigninProxy.h"
#include "tests/client/model/PlayerDataFixture.h"

namespace dorvane {
namespace {

using testing::PlayerData;

// Leaves a non-default value in a proxy, logs out through the model and reads the value back;
// bowOut takes no argument, so the logout has to reach these singletons by itself.
TEST_F(PlayerData, LogoutForgetsTheFundPurchase) {
  FundProxy::getInstance().isBuy = true;
  model().bowOut();
  EXPECT_FALSE(FundProxy::getInstance().isBuy);
}

TEST_F(PlayerData, AfterLogoutTheSigninCountIsBackAtItsStartValue) {
  SigninProxy& signin = SigninProxy::getInstance();
  signin.signinLeng = 3;
  model().bowOut();
  EXPECT_EQ(signin.signinLeng, 0) << "the leaving player's rewards are not the next one's";
}

}  // namespace
}  // namespace dorvane
