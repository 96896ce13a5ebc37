// What the story map's proxies forget at logout.

#include <gtest/gtest.h>

#include "application/model/BrightProxy.h"
#include "application/model/GutProxy.h"
#include "tests/client/model/PlayerDataFixture.h"

namespace dorvane {
namespace {

using testing::PlayerData;

// Marks the map as fetched, stores one plot entry in a proxy and one stage entry in the model
// itself, then expects a single bowOut to undo all three.
TEST_F(PlayerData, LogoutRearmsTheMapFetchAndForgetsThePlotMarks) {
  BrightProxy::getInstance().isTrue = false;
  GutProxy::getInstance().gutData["1001"] = 1;
  model().tollArr[810101] = 2;

  model().bowOut();

  EXPECT_TRUE(BrightProxy::getInstance().isTrue);
  EXPECT_TRUE(model().tollArr.empty());
  EXPECT_TRUE(GutProxy::getInstance().gutData.empty());
}

}  // namespace
}  // namespace dorvane
