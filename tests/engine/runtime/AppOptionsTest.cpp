/*
 * Turns lists of command-line words into options and checks the values or the refusal, then drives
 * the main loop by hand to check its clock and the order of its signals.
 */
#include <gtest/gtest.h>

#include "engine/runtime/AppOptions.h"
#include "engine/testing/TestDriver.h"
#include "engine/time/Time.h"

using engine::AppOptions;

TEST(AppOptions, ParsesEveryOptionAndRefusesBadOnes) {
  std::string err;
  auto o = AppOptions::parse({"--headless", "--size", "640x960", "--frames", "5", "--screenshot", "x.png",
                              "--app-dir", "a", "--storage", "s"},
                             err);
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->width, 640);
  EXPECT_EQ(o->height, 960);
  EXPECT_EQ(o->frames, 5);
  EXPECT_EQ(o->screenshot, "x.png");
  EXPECT_EQ(o->appDir, "a");
  EXPECT_EQ(o->storageDir, "s");

  for (auto bad : std::vector<std::vector<std::string>>{
           {"--size", "640"}, {"--size", "0x0"}, {"--size"}, {"--frames", "-1"}, {"--frames", "ten"}, {"--what"}}) {
    // Cleared each round, so a message left by the previous bad list cannot satisfy the check
    // below.
    err.clear();
    EXPECT_FALSE(AppOptions::parse(bad, err)) << bad[0];
    EXPECT_FALSE(err.empty());
  }
}

TEST(MainLoop, RunsOnTheFixedClockInTestsAndCallsFrameHooksInOrder) {
  engine::TestDriver driver;
  std::vector<std::string> order;
  auto& time = engine::Time::getInstance();
  const double start = time.now();
  // The handles p, f and a must stay in scope, as a connection disconnects its listener when
  // destroyed.
  auto p = time.pollSignal.add([&](double) { order.push_back("poll"); });
  auto f = driver.app().frameSignal.add([&](double dt) {
    order.push_back("frame");
    EXPECT_DOUBLE_EQ(dt, 1.0 / 60.0);
  });
  auto a = driver.app().animateSignal.add([&](double) { order.push_back("animate"); });
  driver.runFrames(60);
  EXPECT_NEAR(time.now() - start, 1.0, 1e-9);
  // Sixty frames with three signals each give 180 entries; the assertion also guards the range of
  // three taken next.
  ASSERT_EQ(order.size(), 180u);
  EXPECT_EQ((std::vector<std::string>(order.begin(), order.begin() + 3)),
            (std::vector<std::string>{"poll", "frame", "animate"}));
}
