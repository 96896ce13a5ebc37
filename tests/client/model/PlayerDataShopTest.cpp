// What the shop proxy forgets at logout.

#include <gtest/gtest.h>

#include "application/model/ShopProxy.h"
#include "tests/client/model/PlayerDataFixture.h"

namespace dorvane {
namespace {

using testing::PlayerData;

TEST_F(PlayerData, LogoutForgetsTheShopsGoodsMark) {
  ShopProxy::getInstance().isGood = true;
  model().bowOut();
  EXPECT_FALSE(ShopProxy::getInstance().isGood);
}

}  // namespace
}  // namespace dorvane
