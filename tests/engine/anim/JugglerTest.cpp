/*
 * Tests how a juggler steps its objects while the set of objects changes under it. Small probes
 * count their steps and add, remove or kill objects from inside a step, and the counts show who
 * still got a turn. Other tests cover delayed calls, nested jugglers, a timeline that outlives its
 * juggler and one huge time step. Timing is in frames, sixty to the second.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Juggler.h"
#include "tests/engine/anim/AnimTestSupport.h"

using animtest::field;
using animtest::run;
using animtest::step;
using engine::Juggler;

namespace {
// Counts its steps and runs an optional action during each.
struct Probe : engine::IAnimatable {
  int steps = 0;
  std::function<void()> onStep;
  // The step is counted before the action runs, so a probe that removes itself still counts that
  // step.
  void advanceTime(double) override {
    steps++;
    if (onStep) onStep();
  }
};
}  // namespace

TEST(Juggler, AnObjectRemovedDuringAStepIsNotSteppedAgain) {
  Juggler j;
  auto early = std::make_shared<Probe>(), remover = std::make_shared<Probe>(), late = std::make_shared<Probe>(),
       quitter = std::make_shared<Probe>(), bystander = std::make_shared<Probe>();
  // The order matters: when remover acts, early has had its turn and late has not, while quitter
  // and bystander must not be skipped as the entries before them vanish.
  for (auto& p : {early, remover, late, quitter, bystander}) j.add(p);
  remover->onStep = [&] {
    j.remove(late.get());
    j.remove(early.get());
  };
  quitter->onStep = [&] { j.remove(quitter.get()); };
  j.advanceTime(step());
  EXPECT_EQ(late->steps, 0) << "later in the same step";
  EXPECT_EQ(early->steps, 1);
  EXPECT_EQ(quitter->steps, 1);
  EXPECT_EQ(bystander->steps, 1) << "the others keep their turn";
  run(j, 5);
  EXPECT_EQ(late->steps, 0);
  EXPECT_EQ(early->steps, 1);
  EXPECT_EQ(quitter->steps, 1);
  // One step from the direct call and five from run make six.
  EXPECT_EQ(remover->steps, 6);
  EXPECT_EQ(bystander->steps, 6);
  EXPECT_EQ(j.numObjects(), 2u);
}

TEST(Juggler, AnObjectAddedDuringAStepIsFirstSteppedOnTheNext) {
  Juggler j;
  auto adder = std::make_shared<Probe>(), added = std::make_shared<Probe>();
  // This runs on both steps, so the second add meets an object that is already there.
  adder->onStep = [&] { j.add(added); };
  j.add(adder);
  j.advanceTime(step());
  EXPECT_EQ(added->steps, 0);
  j.advanceTime(step());
  EXPECT_EQ(added->steps, 1);
  EXPECT_EQ(j.numObjects(), 2u) << "adding twice keeps one entry";
}

TEST(Juggler, KillAllDuringAStepStopsTheRestOfIt) {
  Juggler j;
  auto killer = std::make_shared<Probe>(), after = std::make_shared<Probe>();
  float x = 0;
  int done = 0;
  // Added before killer, the tween gets one step before it is killed; the hundred frames that
  // follow would take it well past its end if it were still running.
  auto tween = j.tween(&x, 1.0, {{field(x, "x"), 100.0f}}, {.onComplete = [&] { done++; }});
  j.add(killer);
  j.add(after);
  killer->onStep = [&] { j.killAll(); };
  j.advanceTime(step());
  run(j, 100);
  EXPECT_EQ(after->steps, 0);
  EXPECT_EQ(killer->steps, 1);
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(tween->isKilled());
  EXPECT_EQ(j.numObjects(), 0u);
}

TEST(Juggler, AJugglerInsideAnotherStepsItsOwnObjects) {
  Juggler outer;
  auto inner = std::make_shared<Juggler>();
  auto probe = std::make_shared<Probe>();
  inner->add(probe);
  outer.add(inner);
  run(outer, 3);
  EXPECT_EQ(probe->steps, 3);
  EXPECT_NEAR(inner->elapsedTime(), 3 * step(), 1e-12);
}

TEST(Juggler, AKilledOrCancelledAnimationLeavesItsJugglerAtOnce) {
  Juggler j;
  float x = 0;
  auto tween = j.tween(&x, 1.0, {{field(x, "x"), 1.0f}});
  auto call = j.delayCall([] {}, 1.0);
  // No frame is run between these calls and the checks, so leaving cannot wait for the next step.
  tween->kill();
  call->cancel();
  EXPECT_FALSE(j.contains(tween.get()));
  EXPECT_FALSE(j.contains(call.get()));
}

TEST(Juggler, ADelayedCallRunsOnItsFrameAndNotBefore) {
  Juggler j;
  int half = 0, now = 0, thrice = 0, cancelled = 0;
  j.delayCall([&] { half++; }, 0.5);
  j.delayCall([&] { now++; }, 0.0);
  // The third argument is the number of runs. At 0.25 s apart they fall on frames 15, 30 and 45; a
  // count of 0, used in the stalled-frame test, repeats without end.
  j.delayCall([&] { thrice++; }, 0.25, 3);
  auto handle = j.delayCall([&] { cancelled++; }, 0.5);
  EXPECT_EQ(now, 0) << "not during the call that makes it";
  run(j, 1);
  EXPECT_EQ(now, 1);
  run(j, 9);
  // Cancelled after frame 10, twenty frames before it was due.
  handle->cancel();
  run(j, 4);
  EXPECT_EQ(thrice, 0);
  run(j, 1);
  EXPECT_EQ(thrice, 1) << "frame 15";
  run(j, 14);
  EXPECT_EQ(half, 0) << "frame 29";
  run(j, 1);
  EXPECT_EQ(half, 1) << "frame 30";
  EXPECT_EQ(thrice, 2);
  run(j, 100);
  EXPECT_EQ(half, 1);
  EXPECT_EQ(now, 1);
  EXPECT_EQ(thrice, 3);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(j.numObjects(), 0u);
}

TEST(Juggler, ATimelineOutlivingItsJugglerCanStillBePlayed) {
  std::shared_ptr<engine::Timeline> tl;
  float x = 0;
  {
    Juggler j;
    tl = j.timeline();
    tl->to(&x, 0.1, {{field(x, "x"), 1.0f}});
  }
  // reverse() and play() can put a timeline back into its juggler, but this one's juggler was
  // destroyed with the block above, so they must not reach for it.
  tl->reverse();
  tl->play();
  EXPECT_FALSE(tl->isFinished());
}

TEST(Juggler, AStalledFrameCannotSpinOnShortRepeatingAnimations) {
  Juggler j;
  float x = 0, y = 0;
  long repeats = 0, laps = 0, calls = 0, lapCalls = 0;
  j.tween(&x, 0.001, {{field(x, "x"), 1.0f}}, {.repeatCount = 0, .onRepeat = [&] { repeats++; }});
  auto tl = j.timeline({.repeatCount = 0, .onRepeat = [&] { laps++; }});
  tl->to(&y, 0.002, {{field(y, "y"), 1.0f}}).call([&] { lapCalls++; });
  j.delayCall([&] { calls++; }, 0.001, 0);
  // One step of 100000 s would hold 100 million laps of the 0.001 s tween. The checks below allow
  // at most 64 repeats in a step, however long it is.
  j.advanceTime(1.0e5);
  EXPECT_GT(repeats, 0);
  EXPECT_LE(repeats, 64);
  EXPECT_GT(laps, 0);
  EXPECT_LE(laps, 64);
  // One more than the laps: after 64 repeats, the lap then under way may reach its call as well.
  EXPECT_LE(lapCalls, 65);
  EXPECT_GT(calls, 0);
  EXPECT_LE(calls, 64);
  run(j, 1);
  EXPECT_GT(calls, 64) << "and it goes on afterwards";
}
