// What the mail proxy forgets at logout.

#include <gtest/gtest.h>

#include "application/model/EmailProxy.h"
#include "tests/client/model/PlayerDataFixture.h"

namespace dorvane {
namespace {

using testing::PlayerData;

TEST_F(PlayerData, LogoutForgetsTheMailMark) {
  EmailProxy::getInstance().isEmail = true;
  model().bowOut();
  EXPECT_FALSE(EmailProxy::getInstance().isEmail);
}

}  // namespace
}  // namespace dorvane
