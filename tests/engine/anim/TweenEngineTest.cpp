/*
 * Tests the shared tween engine, which wraps a juggler of its own and adds a default curve, from()
 * and delayed calls grouped by a key. The tests step that juggler directly or through
 * advanceTime(), apart from the display juggler, and check that killing leaves nothing running.
 * The last one shows that tweens on separate clocks still compete for the same property.
 */
#include <gtest/gtest.h>

#include "engine/anim/Juggler.h"
#include "engine/anim/TweenEngine.h"
#include "engine/anim/TweenRegistry.h"
#include "tests/engine/anim/AnimTestSupport.h"

using animtest::field;
using animtest::run;
using engine::TweenEngine;

namespace {
// The engine outlives each test, while its tweens refer to the test's local variables. Killing
// everything in TearDown keeps a later test from stepping animations whose variables are gone.
class TweenEngineTest : public testing::Test {
 protected:
  TweenEngine& tweens = TweenEngine::getInstance();
  void TearDown() override { tweens.killAll(); }
};
}  // namespace

TEST_F(TweenEngineTest, ItsDefaultCurveIsTheQuadraticEaseOut) {
  float x = 0;
  tweens.to(&x, 1.0, {{field(x, "x"), 100.0f}});
  run(tweens.juggler(), 30);
  // Quadratic ease-out at half time is 1 - 0.5 * 0.5 = 0.75; a linear tween would be at 50.
  EXPECT_NEAR(x, 75.0f, 1e-3);
}

TEST_F(TweenEngineTest, RunsOnItsOwnClockApartFromTheDisplayJuggler) {
  float x = 0;
  tweens.to(&x, 1.0, {{field(x, "x"), 100.0f}});
  run(engine::Juggler::getInstance(), 60);
  EXPECT_EQ(x, 0.0f);
  for (int i = 0; i < 60; ++i) tweens.advanceTime(animtest::step());
  EXPECT_EQ(x, 100.0f);
}

TEST_F(TweenEngineTest, FromShowsTheGivenValuesAtOnce) {
  float scale = 1;
  // from() swaps the direction: 0 is written at once and the value found there, 1, becomes the
  // end.
  tweens.from(&scale, 0.5, {{field(scale, "scaleX"), 0.0f}}, {.ease = engine::Easing::linear});
  EXPECT_EQ(scale, 0.0f);
  run(tweens.juggler(), 30);
  EXPECT_EQ(scale, 1.0f);
}

TEST_F(TweenEngineTest, KillDelayedCallsToKillsOnlyTheCallsOfThatKey) {
  int mine = 0, other = 0;
  // The key is the address, not the value, so two variables that both hold 0 are still different
  // owners.
  const int ownerA = 0, ownerB = 0;
  tweens.delayedCall(0.5, [&] { mine++; }, &ownerA);
  tweens.delayedCall(0.5, [&] { mine++; }, &ownerA);
  tweens.delayedCall(0.5, [&] { other++; }, &ownerB);
  tweens.killDelayedCallsTo(&ownerA);
  run(tweens.juggler(), 30);
  EXPECT_EQ(mine, 0);
  EXPECT_EQ(other, 1);
}

TEST_F(TweenEngineTest, KillAllStopsEveryTweenTimelineAndCallWithoutCompletions) {
  float x = 0, y = 0;
  int calls = 0;
  tweens.to(&x, 1.0, {{field(x, "x"), 100.0f}}, {.onComplete = [&] { calls++; }});
  auto tl = tweens.timeline({.onComplete = [&] { calls++; }});
  tl->to(&y, 0.5, {{field(y, "y"), 100.0f}}, {.onComplete = [&] { calls++; }}).call([&] { calls++; });
  tweens.delayedCall(0.5, [&] { calls++; });
  run(tweens.juggler(), 10);
  tweens.killAll();
  const float xStopped = x, yStopped = y;
  run(tweens.juggler(), 60);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(x, xStopped);
  EXPECT_EQ(y, yStopped);
  EXPECT_EQ(tweens.juggler().numObjects(), 0u);
  EXPECT_EQ(engine::TweenRegistry::getInstance().numRunningOf(&x), 0u);
}

TEST_F(TweenEngineTest, ATweenOnEitherClockReplacesTheOtherClocksTweenOfTheSameProperty) {
  engine::Juggler display;
  float x = 0;
  int engineDone = 0;
  auto first = tweens.to(&x, 1.0, {{field(x, "x"), 100.0f}}, {.onComplete = [&] { engineDone++; }});
  run(tweens.juggler(), 10);
  display.tween(&x, 0.5, {{field(x, "x"), -10.0f}});
  run(display, 30);
  // Had the first tween survived, these frames would finish it, carrying x to 100 and counting a
  // completion.
  run(tweens.juggler(), 60);
  EXPECT_EQ(engineDone, 0);
  EXPECT_TRUE(first->isKilled());
  EXPECT_EQ(x, -10.0f);
}
