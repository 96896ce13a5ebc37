/*
 * Tests single tweens on a juggler: timing, callbacks, delays, repeats, killing and reuse. Much of
 * it concerns replacement, where a starting tween takes over the properties that a running tween
 * of the same target also animates. A table of cases covers how repeat count, direction and repeat
 * delay combine. Expected values come from counting frames, sixty to the second, with linear
 * motion by default.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/Juggler.h"
#include "engine/anim/TweenRegistry.h"
#include "tests/engine/anim/AnimTestSupport.h"

using animtest::field;
using animtest::run;
using engine::Juggler;
using engine::Tween;
using engine::TweenOptions;
using engine::TweenRegistry;

TEST(Tween, ALinearSecondIsHalfwayAfterThirtyFramesAndCompletesOnceOnFrameSixty) {
  Juggler j;
  float x = 0;
  int starts = 0, updates = 0, done = 0;
  auto t = j.tween(&x, 1.0, {{field(x, "x"), 100.0f}},
                   {.onStart = [&] { starts++; }, .onUpdate = [&] { updates++; }, .onComplete = [&] { done++; }});
  run(j, 30);
  EXPECT_NEAR(x, 50.0f, 1e-3);
  run(j, 29);
  EXPECT_EQ(done, 0) << "one frame early";
  EXPECT_LT(x, 100.0f);
  run(j, 1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(x, 100.0f);
  EXPECT_TRUE(t->isFinished());
  EXPECT_EQ(j.numObjects(), 0u);
  run(j, 30);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(starts, 1);
  // One update for each of the sixty frames, and none in the thirty frames after completion.
  EXPECT_EQ(updates, 60);
}

TEST(Tween, KillTweensOfStopsItsTweensWhereTheyAreWithoutCompletion) {
  Juggler j;
  float x = 0, y = 0;
  int xDone = 0, yDone = 0;
  auto tx = j.tween(&x, 1.0, {{field(x, "x"), 100.0f}}, {.onComplete = [&] { xDone++; }});
  j.tween(&y, 1.0, {{field(y, "y"), 100.0f}}, {.onComplete = [&] { yDone++; }});
  run(j, 30);
  j.killTweensOf(&x);
  // The tween must stop where it is, near 50, neither jumping to its end nor going back to its
  // start.
  const float stoppedAt = x;
  run(j, 60);
  EXPECT_EQ(x, stoppedAt);
  EXPECT_EQ(xDone, 0);
  EXPECT_EQ(yDone, 1);
  EXPECT_TRUE(tx->isKilled());
  EXPECT_FALSE(j.contains(tx.get()));
  EXPECT_EQ(TweenRegistry::getInstance().numRunningOf(&x), 0u);
}

TEST(Tween, ANewTweenOfAPropertyReplacesTheRunningOneWhichReportsNoCompletion) {
  Juggler j;
  float x = 0;
  int firstDone = 0, secondDone = 0;
  auto first = j.tween(&x, 1.0, {{field(x, "x"), 100.0f}}, {.onComplete = [&] { firstDone++; }});
  run(j, 30);
  auto second = j.tween(&x, 0.5, {{field(x, "x"), 0.0f}}, {.onComplete = [&] { secondDone++; }});
  // Replacement happens when the newcomer starts, so one frame runs before the first tween is
  // checked.
  run(j, 1);
  EXPECT_TRUE(first->isKilled());
  EXPECT_FALSE(j.contains(first.get()));
  run(j, 29);
  EXPECT_EQ(secondDone, 1);
  EXPECT_EQ(x, 0.0f);
  // Enough frames to pass the end of the first tween, so a completion that still lingered would
  // show.
  run(j, 60);
  EXPECT_EQ(firstDone, 0);
}

TEST(Tween, ReplacementTakesOnlySharedPropertiesAndHappensWhenTheNewcomerStarts) {
  Juggler j;
  float x = 0, y = 0;
  int bothDone = 0;
  // One tween moves x and y; a later one takes x only, after a delay.
  auto both = j.tween(&x, 1.0, {{field(x, "x"), 100.0f}, {field(y, "y"), 100.0f}},
                      {.onComplete = [&] { bothDone++; }});
  auto onlyX = j.tween(&x, 0.25, {{field(x, "x"), -50.0f}}, {.delay = 0.5});
  // The delay of 0.5 s ends on frame 30. On frame 29 the first tween still has both properties,
  // and one frame later x has been taken from it.
  run(j, 29);
  EXPECT_EQ(both->numProperties(), 2u) << "a waiting tween takes nothing";
  run(j, 1);
  EXPECT_EQ(both->numProperties(), 1u);
  EXPECT_TRUE(both->animates("y"));
  run(j, 30);
  EXPECT_EQ(bothDone, 1) << "it kept y, so it still completes";
  EXPECT_EQ(y, 100.0f);
  // onlyX finished on frame 45 and x has stayed there; if the first tween still owned x, it would
  // have ended at 100.
  EXPECT_EQ(x, -50.0f);
}

TEST(Tween, WithoutOverwriteBothTweensRunToTheirEnds) {
  Juggler j;
  float x = 0;
  int done = 0;
  j.tween(&x, 1.0, {{field(x, "x"), 100.0f}}, {.onComplete = [&] { done++; }});
  // With overwrite off both tweens write x in turn, so the test checks their completions and not
  // the value of x.
  j.tween(&x, 0.5, {{field(x, "x"), 0.0f}}, {.overwrite = false, .onComplete = [&] { done++; }});
  run(j, 60);
  EXPECT_EQ(done, 2);
}

TEST(Tween, OtherTargetsAreNotReplaced) {
  Juggler j;
  float a = 0, b = 0;
  int done = 0;
  // Both tweens use the property name "x", so the name alone must not be enough to replace: the
  // target has to match too.
  j.tween(&a, 1.0, {{field(a, "x"), 100.0f}}, {.onComplete = [&] { done++; }});
  j.tween(&b, 1.0, {{field(b, "x"), 100.0f}}, {.onComplete = [&] { done++; }});
  run(j, 60);
  EXPECT_EQ(done, 2);
}

// One row of the repeat table: the options to set, the frames to run and what must be true
// afterwards.
struct RepeatCase {
  // Also used as the name of the generated test, so it must be unique and made of letters and
  // digits.
  std::string name;
  // Counts plays, not extra plays: 2 means there and back with reverse set, and 0 means without
  // end.
  int repeatCount;
  bool reverse;
  double repeatDelay;
  int frames;
  float value;
  // The first play is not a repeat, so a finished run of three plays expects 2.
  int repeats;
  bool complete;
};
// GoogleTest finds this overload through the argument's type and prints the name instead of the
// struct's raw bytes.
void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

class TweenRepeat : public testing::TestWithParam<RepeatCase> {};

TEST_P(TweenRepeat, EndsWhereTheRepeatsAndDirectionsLeadIt) {
  const RepeatCase& c = GetParam();
  Juggler j;
  float x = 0;
  int repeats = 0, done = 0;
  j.tween(&x, 1.0, {{field(x, "x"), 100.0f}},
          {.repeatCount = c.repeatCount,
           .repeatDelay = c.repeatDelay,
           .reverse = c.reverse,
           .onRepeat = [&] { repeats++; },
           .onComplete = [&] { done++; }});
  run(j, c.frames);
  EXPECT_NEAR(x, c.value, 1e-3);
  EXPECT_EQ(repeats, c.repeats);
  EXPECT_EQ(done, c.complete ? 1 : 0);
}

// A play's last frame still belongs to it: frame 60 shows 100 with no repeat counted, and frame 61
// is 1/60 into the next play. A repeat delay of 0.5 s holds the end through frame 90, so frame 120
// is halfway back and frame 150 is the end. Endless plays reach the end of the tenth on frame 600,
// after nine repeats.
INSTANTIATE_TEST_SUITE_P(
    Cases, TweenRepeat,
    testing::Values(RepeatCase{"YoyoTwiceShowsTheFarEndAfterTheFirstPlay", 2, true, 0, 60, 100, 0, false},
                    RepeatCase{"YoyoTwiceIsHalfwayBack", 2, true, 0, 90, 50, 1, false},
                    RepeatCase{"YoyoTwiceEndsAtTheStart", 2, true, 0, 120, 0, 1, true},
                    RepeatCase{"YoyoThreeTimesEndsAtTheFarEnd", 3, true, 0, 180, 100, 2, true},
                    RepeatCase{"PlainTwiceStartsOverAfterTheFirstPlay", 2, false, 0, 61, 100.0f / 60, 1, false},
                    RepeatCase{"PlainTwiceEndsAtTheEnd", 2, false, 0, 120, 100, 1, true},
                    RepeatCase{"RepeatDelayHoldsTheEnd", 2, true, 0.5, 80, 100, 0, false},
                    RepeatCase{"AfterTheRepeatDelayItRunsBack", 2, true, 0.5, 120, 50, 1, false},
                    RepeatCase{"YoyoWithRepeatDelayEndsAtTheStart", 2, true, 0.5, 150, 0, 1, true},
                    RepeatCase{"ForeverNeverCompletes", 0, false, 0, 600, 100, 9, false}),
    [](const testing::TestParamInfo<RepeatCase>& info) { return info.param.name; });

TEST(Tween, StartValuesAreReadWhenTheDelayEnds) {
  Juggler j;
  float x = 0;
  auto t = j.tween(&x, 0.5, {{field(x, "x"), 100.0f}}, {.delay = 0.5});
  run(j, 10);
  // Changed during the delay, so a start value read at creation would be wrong. From 40, half of
  // the way to 100 gives 70 on frame 45.
  x = 40;
  run(j, 19);
  EXPECT_FALSE(t->isStarted());
  EXPECT_EQ(x, 40.0f);
  run(j, 16);
  EXPECT_TRUE(t->isStarted());
  EXPECT_NEAR(x, 70.0f, 1e-3);
}

TEST(Tween, CanBeResetAndReusedFromItsOwnCompletion) {
  Juggler j;
  float y = 0;
  std::vector<float> steps{10, 20, 30};
  std::vector<float> seen;
  int chainDone = 0;
  auto tween = Tween::create(&y, 0.1);
  // A std::function, because the completion callback has to call it again by name. The first call
  // starts the chain and each completion starts the next step.
  std::function<void()> next = [&] {
    // Records y before each new step, so seen holds 0, 10 and 20 while the final 30 is checked on
    // y itself.
    if (!steps.empty()) seen.push_back(y);
    if (steps.empty()) {
      chainDone++;
      return;
    }
    const float to = steps.front();
    steps.erase(steps.begin());
    // This runs inside the tween's own completion, so reset() must leave it fit to run again. The
    // property and callback are set anew and the tween is added again on each round.
    tween->reset(&y, 0.1);
    tween->animate(field(y, "y"), to).onComplete([&] { next(); });
    j.add(tween);
  };
  next();
  // Three steps of six frames need 18, so thirty frames leave room to spare.
  run(j, 30);
  EXPECT_EQ(chainDone, 1);
  EXPECT_EQ(seen, (std::vector<float>{0, 10, 20}));
  EXPECT_EQ(y, 30.0f);
  EXPECT_EQ(j.numObjects(), 0u);
}

TEST(Tween, BadPropertiesAndDurationsAreHarmless) {
  Juggler j;
  float x = 0, y = 0;
  engine::TweenProperty noSetter{"x", [&] { return x; }, nullptr};
  int done = 0;
  auto t = j.tween(&x, -3.0,
                   {{noSetter, 5.0f},
                    {field(x, "x"), std::numeric_limits<float>::quiet_NaN()},
                    {field(y, "y"), 7.0f}},
                   {.onComplete = [&] { done++; }});
  // The property without a setter and the one with a NaN end are dropped, leaving y alone.
  EXPECT_EQ(t->numProperties(), 1u);
  EXPECT_EQ(done, 0) << "nothing happens before the first step";
  // The negative duration acts as no duration at all: the first step writes the end value and
  // completes.
  run(j, 1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 7.0f);
}

TEST(Tween, FromStartsAtTheGivenValueAtOnceAndEndsAtTheCurrentOne) {
  Juggler j;
  float alpha = 1;
  j.tweenFrom(&alpha, 0.5, {{field(alpha, "alpha"), 0.0f}});
  // No frame has run yet, so the given start must be written by tweenFrom() itself; the former
  // value, 1, becomes the end.
  EXPECT_EQ(alpha, 0.0f);
  run(j, 15);
  EXPECT_NEAR(alpha, 0.5f, 1e-3);
  run(j, 15);
  EXPECT_EQ(alpha, 1.0f);
}
