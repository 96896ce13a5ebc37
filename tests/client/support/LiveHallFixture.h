#pragma once
// The fixture of the suites that play the whole client against the local test server from the
// start-up into the main hall: a start-up world readied for a real start, the hall's process-wide
// state reset before and after, and the bottom bar kept off the next test's stage.

#include <gtest/gtest.h>

#include <memory>

#include "tests/client/hall/HallTestSupport.h"
#include "tests/client/support/LiveClientSupport.h"

namespace dorvane::testing {

class LiveHallFixture : public ::testing::Test {
 protected:
  // The device is the design size unless a suite asks for another.
  explicit LiveHallFixture(const engine::AppOptions& device = {}) : world(device) {}
  void SetUp() override {
    ASSERT_TRUE(world.started) << world.server.lastError();
    resetHallState();
    prepareLiveStartup(world);
  }
  void TearDown() override {
    resetHallState();
    keepBottomBar();
  }

  StartupWorld world;
  std::shared_ptr<vollun> entry;
};

}  // namespace dorvane::testing
