/*
 * Tests timelines, which place tweens, calls and other timelines at offsets and play them as one.
 * Each test builds a timeline, mostly through a juggler, runs a set number of frames and compares
 * the animated floats and callback counts with values worked out by hand. Sixty frames make one
 * second, so a child of 0.3 s takes 18. Backward play, repeats, seeking, killing and restarting
 * are all checked this way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Juggler.h"
#include "tests/engine/anim/AnimTestSupport.h"

using animtest::field;
using animtest::run;
using engine::Juggler;
using engine::Timeline;
using engine::TimelineOptions;
using engine::Tween;
using engine::TweenOptions;

TEST(Timeline, PlaysItsTweensInOrderAndCompletesAfterTheLast) {
  Juggler j;
  float y = 10;
  std::vector<std::string> log;
  // The hop of a struck card: up 30, then back to where it was.
  auto tl = j.timeline({.onComplete = [&] { log.push_back("timeline"); }});
  // Without an offset a child begins where the timeline so far ends, so the second tween covers
  // 0.3 to 0.6 s.
  tl->to(&y, 0.3, {{field(y, "y"), -20.0f}}, {.onComplete = [&] { log.push_back("up"); }})
      .to(&y, 0.3, {{field(y, "y"), 10.0f}}, {.onComplete = [&] { log.push_back("down"); }});
  EXPECT_DOUBLE_EQ(tl->duration(), 0.6);
  run(j, 18);
  EXPECT_EQ(y, -20.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"up"}));
  run(j, 9);
  // Nine of the second tween's 18 frames have passed, so y is halfway from -20 to 10.
  EXPECT_NEAR(y, -5.0f, 1e-3) << "the second tween started from the first one's end";
  run(j, 9);
  EXPECT_EQ(y, 10.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"up", "down", "timeline"}));
  run(j, 30);
  EXPECT_EQ(log.size(), 3u);
  EXPECT_EQ(j.numObjects(), 0u);
}

TEST(Timeline, InsertedChildrenAndCallsWaitForTheirOffsets) {
  Juggler j;
  float x = 0, alpha = 1;
  std::vector<std::string> log;
  auto tl = j.timeline();
  // The last argument of to() and call() is an offset. The fade covers 0.5 to 0.75 s and the call
  // sits at 0.25 s, both within the first tween, so the duration stays at 1.0 and the call comes
  // first although it was added last.
  tl->to(&x, 1.0, {{field(x, "x"), 100.0f}})
      .to(&alpha, 0.25, {{field(alpha, "alpha"), 0.0f}}, {.onStart = [&] { log.push_back("fade"); }}, 0.5)
      .call([&] { log.push_back("call"); }, 0.25);
  EXPECT_DOUBLE_EQ(tl->duration(), 1.0);
  run(j, 14);
  EXPECT_TRUE(log.empty());
  run(j, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"call"}));
  run(j, 15);
  // On frame 30 the fade has started, so its onStart has run, but no time has passed in it yet.
  EXPECT_EQ(alpha, 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"call", "fade"}));
  run(j, 15);
  EXPECT_EQ(alpha, 0.0f);
  EXPECT_NEAR(x, 75.0f, 1e-3);
}

TEST(Timeline, PlaysBackwardsToItsStartAfterCompleting) {
  Juggler j;
  float x = 0;
  int done = 0, back = 0, childDone = 0;
  auto tl = j.timeline({.onComplete = [&] { done++; }, .onReverseComplete = [&] { back++; }});
  tl->to(&x, 0.6, {{field(x, "x"), 100.0f}}, {.ease = engine::Easing::quadOut, .onComplete = [&] { childDone++; }});
  run(j, 36);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(x, 100.0f);
  EXPECT_FALSE(j.contains(tl.get()));
  // The finished timeline has left the juggler; reversing it must also put it back, or no frame
  // would reach it.
  tl->reverse();
  EXPECT_TRUE(j.contains(tl.get()));
  run(j, 18);
  // Going backwards retraces the same curve by time: halfway gives 75, where easing the return
  // trip afresh would give 25.
  EXPECT_NEAR(x, 100.0 * engine::Easing::quadOut(0.5), 1e-3);
  run(j, 18);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(back, 1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(childDone, 1) << "children stay silent going backwards";
  run(j, 10);
  EXPECT_EQ(back, 1);
  EXPECT_EQ(j.numObjects(), 0u);
}

TEST(Timeline, ReverseFromItsOwnCompletionOpensAgainAtOnce) {
  Juggler j;
  float white = 0;
  int back = 0;
  // Declared first so that the completion callback can capture it by reference; the callback runs
  // only when frames are stepped, after the assignment.
  std::shared_ptr<Timeline> tl;
  // A transition whose hide arrived while it was closing: the merge opens it again.
  tl = j.timeline({.onComplete = [&] { tl->reverse(); }, .onReverseComplete = [&] { back++; }});
  // The offset of 0.4 leaves a gap before the tween, making 0.6 s or 36 frames in all. On the way
  // back the tween takes 12 frames and the empty gap the other 24, which is why back is still 0 in
  // between.
  tl->to(&white, 0.2, {{field(white, "alpha"), 1.0f}}, {}, 0.4);
  run(j, 36);
  EXPECT_EQ(white, 1.0f);
  run(j, 12);
  EXPECT_EQ(white, 0.0f);
  EXPECT_EQ(back, 0);
  run(j, 24);
  EXPECT_EQ(back, 1);
}

TEST(Timeline, RepeatingForeverLoopsItsChildrenAndNeverCompletes) {
  Juggler j;
  float y = 0;
  int done = 0, laps = 0, upDone = 0;
  // The endless bob of a picture: 15 up, then back.
  auto tl = j.timeline({.repeatCount = 0, .onRepeat = [&] { laps++; }, .onComplete = [&] { done++; }});
  tl->to(&y, 1.0, {{field(y, "y"), -15.0f}}, {.onComplete = [&] { upDone++; }})
      .to(&y, 1.0, {{field(y, "y"), 0.0f}});
  // One lap is 120 frames, so these stops fall on its peak, its end, and then halfway up and at
  // the peak of the second lap.
  run(j, 60);
  EXPECT_EQ(y, -15.0f);
  run(j, 60);
  EXPECT_EQ(y, 0.0f);
  run(j, 30);
  EXPECT_NEAR(y, -7.5f, 1e-3);
  run(j, 30);
  EXPECT_EQ(y, -15.0f);
  EXPECT_EQ(upDone, 2);
  EXPECT_EQ(laps, 1);
  run(j, 600);
  EXPECT_EQ(done, 0);
  // Frame 780 is six and a half laps in, so six lap ends have been crossed.
  EXPECT_EQ(laps, 6);
  j.killAll();
  const float stopped = y;
  run(j, 30);
  EXPECT_EQ(y, stopped);
}

TEST(Timeline, AYoyoLapPlaysBackwards) {
  Juggler j;
  float x = 0;
  int done = 0;
  auto tl = j.timeline({.repeatCount = 2, .reverse = true, .onComplete = [&] { done++; }});
  tl->to(&x, 1.0, {{field(x, "x"), 100.0f}});
  run(j, 90);
  // Frame 90 is halfway through the second lap, which runs from 100 down to 0.
  EXPECT_NEAR(x, 50.0f, 1e-3);
  run(j, 30);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(done, 1);
}

TEST(Timeline, KillingATargetsTweensLeavesTheRestPlaying) {
  Juggler j;
  float a = 0, b = 0;
  int aDone = 0, done = 0;
  auto tl = j.timeline({.onComplete = [&] { done++; }});
  // The offset 0.0 on the second tween makes it run beside the first instead of after it.
  tl->to(&a, 1.0, {{field(a, "x"), 100.0f}}, {.onComplete = [&] { aDone++; }})
      .to(&b, 1.0, {{field(b, "x"), 100.0f}}, {}, 0.0);
  run(j, 30);
  j.killTweensOf(&a);
  run(j, 30);
  EXPECT_NEAR(a, 50.0f, 1e-3);
  EXPECT_EQ(b, 100.0f);
  EXPECT_EQ(aDone, 0);
  // The killed child does not hold the timeline up: it completes on frame 60 without that child's
  // own completion.
  EXPECT_EQ(done, 1);
}

TEST(Timeline, AKilledTimelineReportsNothing) {
  Juggler j;
  float x = 0;
  int calls = 0;
  auto tl = j.timeline({.onComplete = [&] { calls++; }, .onReverseComplete = [&] { calls++; }});
  tl->to(&x, 0.5, {{field(x, "x"), 100.0f}}, {.onComplete = [&] { calls++; }}).call([&] { calls++; });
  run(j, 10);
  tl->kill();
  // Neither call may bring a killed timeline back to life or into the juggler.
  tl->play();
  tl->reverse();
  run(j, 60);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(j.contains(tl.get()));
}

TEST(Timeline, NestedTimelinesAndSeekingRenderWithoutCallbacks) {
  Juggler j;
  float x = 0, y = 0;
  int calls = 0;
  // Created without a juggler, so that once appended it is driven by the outer timeline alone.
  auto inner = Timeline::create();
  inner->to(&y, 0.5, {{field(y, "y"), 10.0f}}, {.onComplete = [&] { calls++; }});
  auto tl = j.timeline({.paused = true});
  tl->to(&x, 0.5, {{field(x, "x"), 10.0f}}).append(inner);
  EXPECT_DOUBLE_EQ(tl->duration(), 1.0);
  // The inner timeline begins at 0.5, so 0.75 is 0.25 s into its 0.5 s tween, and y is halfway.
  tl->seek(0.75);
  EXPECT_EQ(x, 10.0f);
  EXPECT_NEAR(y, 5.0f, 1e-3);
  // Seeking back to before the inner timeline must also undo it, returning y to 0.
  tl->seek(0.25);
  EXPECT_NEAR(x, 5.0f, 1e-3);
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(calls, 0);
  run(j, 10);
  EXPECT_NEAR(x, 5.0f, 1e-3) << "paused";
  tl->play();
  // From 0.25 s, 45 frames add 0.75 s and reach the end; only this real playing runs the child's
  // completion.
  run(j, 45);
  EXPECT_EQ(y, 10.0f);
  EXPECT_EQ(calls, 1);
}

TEST(Timeline, RestartPlaysItAgainFromTheStart) {
  Juggler j;
  float x = 0;
  int done = 0;
  auto tl = j.timeline({.onComplete = [&] { done++; }});
  tl->to(&x, 0.5, {{field(x, "x"), 100.0f}});
  run(j, 30);
  tl->restart();
  // The start value is written by restart() itself, before another frame runs.
  EXPECT_EQ(x, 0.0f);
  run(j, 15);
  EXPECT_NEAR(x, 50.0f, 1e-3);
  run(j, 15);
  EXPECT_EQ(done, 2);
}

TEST(Timeline, PlayingARepeatingTimelineBackwardsWalksBackThroughItsLaps) {
  Juggler j;
  float x = 0;
  int back = 0;
  auto tl = j.timeline({.repeatCount = 2, .onReverseComplete = [&] { back++; }});
  tl->to(&x, 1.0, {{field(x, "x"), 100.0f}});
  run(j, 120);
  tl->reverse();
  run(j, 30);
  EXPECT_NEAR(x, 50.0f, 1e-3);
  run(j, 30);
  // The moment between two laps belongs to the earlier one when walking back, so x shows 100, not
  // the second lap's start at 0.
  EXPECT_EQ(x, 100.0f) << "back at the end of the first lap";
  run(j, 30);
  EXPECT_NEAR(x, 50.0f, 1e-3);
  EXPECT_EQ(back, 0);
  run(j, 30);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(back, 1);
}

TEST(Timeline, ATweenTakenIntoATimelineLeavesItsJuggler) {
  Juggler j;
  float x = 0;
  auto tween = j.tween(&x, 1.0, {{field(x, "x"), 100.0f}});
  auto tl = j.timeline();
  // Taking the tween over must remove it from the juggler; stepped by both, it would already be at
  // 100 after thirty frames.
  tl->append(tween);
  EXPECT_FALSE(j.contains(tween.get()));
  run(j, 30);
  EXPECT_NEAR(x, 50.0f, 1e-3) << "stepped once per frame, not twice";
}
