/*
 * Steps the process-wide timer manager by hand and counts what its timers fire, so no test waits
 * for real time. The fixture adds a 1/60 s clock to an offset and passes the sum to the manager,
 * in seconds, while timer periods are in milliseconds. Since the manager is shared, a timer left
 * running would carry over into later tests and their timer counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/signal/Signal.h"
#include "engine/time/Clock.h"
#include "engine/time/Timer.h"
#include "engine/time/TimerManager.h"

using engine::Connection;
using engine::Timer;
using engine::TimerManager;

namespace {
// Drives the process-wide manager on a fixed 1/60 s step from wherever earlier tests left it.
class TimerTest : public testing::Test {
 protected:
  TimerManager& manager = TimerManager::getInstance();
  engine::FixedStepClock clock;
  double base = 0.0;
  void SetUp() override {
    // Moving the manager to base first makes a timer started in the test measure from there. Tests
    // change base later to make time jump.
    base = manager.now() + 1.0;
    manager.advance(base);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock.tick();
      manager.advance(base + clock.now());
    }
  }
};
}  // namespace

TEST_F(TimerTest, ARepeatCountOfThreeFiresThreeTimesThenCompletes) {
  Timer timer(100, 3);
  std::vector<std::string> log;
  Connection a = timer.timerSignal.add([&] { log.push_back("tick " + std::to_string(timer.currentCount())); });
  Connection b = timer.timerCompleteSignal.add([&] { log.push_back("complete"); });
  timer.start();
  frames(5);
  EXPECT_TRUE(log.empty());
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"tick 1"})) << "100 ms is frame 6";
  frames(12);
  EXPECT_EQ(log, (std::vector<std::string>{"tick 1", "tick 2", "tick 3", "complete"}));
  EXPECT_FALSE(timer.running());
  EXPECT_EQ(timer.currentCount(), 3);
  frames(60);
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(manager.numTimers(), 0u);
}

TEST_F(TimerTest, APeriodShorterThanAFrameFiresOncePerElapsedPeriod) {
  Timer timer(5);
  int ticks = 0;
  Connection c = timer.timerSignal.add([&] { ticks++; });
  timer.start();
  frames(1);
  // A frame of 16.67 ms holds three whole 5 ms periods. The remainder carries over: 60 frames give
  // 1000 / 5 = 200 ticks, not 60 * 3 = 180.
  EXPECT_EQ(ticks, 3);
  frames(59);
  EXPECT_EQ(ticks, 200);
}

TEST_F(TimerTest, AStalledFrameFiresABoundedNumberOfTimesAndThenGoesOnAsBefore) {
  Timer timer(1);
  int ticks = 0;
  Connection c = timer.timerSignal.add([&] { ticks++; });
  timer.start();
  base += 1000.0;
  // A million 1 ms periods are due here. Those above the cap are dropped, not queued, so the next
  // frame fires just its own 16.
  frames(1);
  EXPECT_EQ(ticks, TimerManager::kMaxFiresPerFrame);
  frames(1);
  EXPECT_EQ(ticks, TimerManager::kMaxFiresPerFrame + 16);
}

TEST_F(TimerTest, StopStartAndReset) {
  Timer timer(100);
  int ticks = 0;
  Connection c = timer.timerSignal.add([&] { ticks++; });
  timer.start();
  frames(12);
  EXPECT_EQ(ticks, 2);
  timer.stop();
  frames(30);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(timer.currentCount(), 2);
  timer.start();
  frames(5);
  EXPECT_EQ(ticks, 2) << "a whole period from the restart";
  frames(1);
  EXPECT_EQ(ticks, 3);
  timer.reset();
  EXPECT_FALSE(timer.running());
  EXPECT_EQ(timer.currentCount(), 0);
}

TEST_F(TimerTest, ListenersMayStopRestartOrDestroyTimers) {
  auto self = std::make_unique<Timer>(100);
  auto victim = std::make_unique<Timer>(100);
  Timer restarted(100, 2);
  int victimTicks = 0, restartedTicks = 0, completes = 0;
  // Destroys its own timer while that timer's signal is being sent, and another one due in the
  // same frame, which must then not fire.
  Connection a = self->timerSignal.add([&] {
    victim.reset();
    self.reset();
  });
  Connection b = victim->timerSignal.add([&] { victimTicks++; });
  Connection c = restarted.timerSignal.add([&] {
    // Stopping keeps the count, so the tick after the restart is the second of two and completes
    // the timer at frame 12.
    if (++restartedTicks == 1) {
      restarted.stop();
      restarted.start();
    }
  });
  Connection d = restarted.timerCompleteSignal.add([&] { completes++; });
  self->start();
  victim->start();
  restarted.start();
  frames(6);
  EXPECT_FALSE(self);
  EXPECT_FALSE(victim);
  EXPECT_EQ(victimTicks, 0);
  EXPECT_EQ(manager.numTimers(), 1u) << "destroyed timers gave up their places";
  frames(6);
  EXPECT_EQ(restartedTicks, 2);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(manager.numTimers(), 0u);
}

TEST_F(TimerTest, AClockThatGoesBackKeepsEachTimersRemainingTime) {
  Timer timer(1000, 1);
  int ticks = 0;
  Connection c = timer.timerSignal.add([&] { ticks++; });
  timer.start();
  frames(30);
  // A new clock starts again from its own zero; the frame of the switch counts no time.
  base = -clock.now();
  // With clock.now() at 0.5 s, time resumes at 1/60 s, behind the manager. That first frame counts
  // nothing, so 30 + 29 = 59 of the 60 frames needed have passed and one more fires the timer.
  frames(30);
  EXPECT_EQ(ticks, 0);
  frames(1);
  EXPECT_EQ(ticks, 1);
}

TEST_F(TimerTest, PeriodsThatAreNotPositiveNumbersCountAsOneMillisecond) {
  // NaN is a case of its own because every ordered comparison with it is false, so a plain
  // less-than check would let it through.
  for (double bad : {0.0, -50.0, std::numeric_limits<double>::quiet_NaN()}) {
    Timer timer(bad, 1);
    EXPECT_EQ(timer.delay(), Timer::kMinDelayMs);
    int ticks = 0;
    Connection c = timer.timerSignal.add([&] { ticks++; });
    timer.start();
    frames(1);
    EXPECT_EQ(ticks, 1);
  }
}
