// What the story map's proxies forget at logout.

#include <gtest/gtest.h>

#include "application/model/BrightProxy.h"
#include "application/model/GutProxy.h"
#include "tests/client/model/PlayerDataFixture.h"

namespace dorvane {
namespace {

using testing::PlayerData;

TEST_F(PlayerData, LogoutForgetsTheOpenMapAndThePlotMarks) {
  BrightProxy::getInstance().setMapIdex(4);
  BrightProxy::getInstance().isTrue = false;
  GutProxy::getInstance().gutData["1001"] = 1;

  model().bowOut();

  EXPECT_EQ(BrightProxy::getInstance().mapIdex(), 0);
  EXPECT_TRUE(BrightProxy::getInstance().isTrue);
  EXPECT_TRUE(GutProxy::getInstance().gutData.empty());
}

}  // namespace
}  // namespace dorvane
