// The server clock: set by a reply's time, advanced once a second on the engine clock.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/testing/TestDriver.h"
#include "system/manager/SysTimeEventManager.h"

namespace dorvane {
namespace {

class ServerClock : public ::testing::Test {
 protected:
  void SetUp() override { clock().delAllFunction(); }
  // The callbacks capture locals of the case by reference, and the clock outlives them, so none
  // may stay listed afterwards.
  void TearDown() override { clock().delAllFunction(); }
  static SysTimeEventManager& clock() { return SysTimeEventManager::getInstance(); }
  engine::TestDriver driver;
};

TEST_F(ServerClock, AReplyTimeThenThreeTicksGivesTPlusThreeAndEachTickIsReported) {
  std::vector<double> seen;
  std::vector<long> frames;
  int key = 0;
  clock().addFunction(&key, [&](double t) {
    seen.push_back(t);
    frames.push_back(driver.app().frame());
  });
  // Waiting for a tick first lines the case up with the clock. The time set next then has a full
  // second before it advances, so the first value reported is T + 1.
  ASSERT_TRUE(driver.runUntil([&] { return !seen.empty(); }, 120)) << "the clock ticks within a second";
  seen.clear();
  frames.clear();
  const double T = 1400000000;
  clock().systimeNum = T;
  ASSERT_TRUE(driver.runUntil([&] { return seen.size() == 3; }, 400));
  EXPECT_EQ(clock().systimeNum, T + 3);
  EXPECT_EQ(seen, (std::vector<double>{T + 1, T + 2, T + 3}));
  EXPECT_EQ(frames[1] - frames[0], 60) << "one tick per second of 60 frames";
  EXPECT_EQ(frames[2] - frames[1], 60);
}

TEST_F(ServerClock, AFunctionListedTwiceAndRemovedOnceStillRunsOncePerTick) {
  int calls = 0, ticks = 0;
  int key = 0, counter = 0;
  clock().addFunction(&key, [&](double) { ++calls; });
  clock().addFunction(&key, [&](double) { ++calls; });
  clock().addFunction(&counter, [&](double) { ++ticks; });
  // Unlike a frame function, a repeated key is listed twice, and one removal takes one entry away.
  // That leaves one for key and one for counter, so two ticks give 2 calls and not 4.
  clock().delFunction(&key);
  EXPECT_EQ(clock().numFunctions(), 2u);
  clock().delFunction(nullptr);  // not listed: nothing happens
  ASSERT_TRUE(driver.runUntil([&] { return ticks == 2; }, 200));
  EXPECT_EQ(calls, 2);
}

TEST_F(ServerClock, FunctionsAddedDuringATickWaitAndRemovedOnesAreSkipped) {
  std::string order;
  int a = 0, b = 0, c = 0;
  clock().addFunction(&a, [&](double) {
    order += "a";
    clock().delFunction(&b);
    // Each tick adds another c. The first tick runs a alone; the second runs a and the c from the
    // first, while the newly added c waits, hence aac.
    clock().addFunction(&c, [&](double) { order += "c"; });
  });
  clock().addFunction(&b, [&](double) { order += "b"; });
  ASSERT_TRUE(driver.runUntil([&] { return !order.empty(); }, 120));
  EXPECT_EQ(order, "a");
  ASSERT_TRUE(driver.runUntil([&] { return order.size() >= 3; }, 120));
  EXPECT_EQ(order, "aac");
}

TEST_F(ServerClock, RemovingEveryFunctionStopsAllCallsAndFreesTheirPlaces) {
  int calls = 0;
  for (int i = 0; i < 50; ++i) clock().addFunction(&calls, [&](double) { ++calls; });
  clock().delAllFunction();
  EXPECT_EQ(clock().numFunctions(), 0u);
  // 130 frames at 60 to the second cover at least two ticks, so a function still listed would have
  // been called.
  driver.runFrames(130);
  EXPECT_EQ(calls, 0);
}

TEST(ServerClockDate, TheDateHasNoLeadingZeros) {
  // The sign in a POSIX zone is reversed: CST-8 means eight hours ahead of UTC. tzset makes the C
  // library take up the new value.
  setenv("TZ", "CST-8", 1);
  tzset();
  auto& clock = SysTimeEventManager::getInstance();
  const double before = clock.systimeNum;
  clock.systimeNum = 1393977849;  // 2014-03-05 08:04:09 at UTC+8
  EXPECT_EQ(clock.getDateStr(), "2014-3-5");
  // The clock is shared, so its earlier time is put back.
  clock.systimeNum = before;
}

}  // namespace
}  // namespace dorvane
