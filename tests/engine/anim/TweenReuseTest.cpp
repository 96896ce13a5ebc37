// A tween whose last holder let it go serves the juggler's next tween: that one starts fresh, with
// nothing of the motion, settings or callbacks before it, and a handle to the tween that went stays
// empty.

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Juggler.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace {

TEST(TweenReuse, TheNextTweenStartsFreshAndAHandleToTheOneThatWentStaysEmpty) {
  engine::Juggler j;
  float x = 0, y = 0;
  auto held = std::make_shared<int>(0);
  int oldCalls = 0;
  std::weak_ptr<engine::Tween> old;
  const engine::Tween* oldAddress = nullptr;
  {
    auto t = j.tween(&x, 0.1, {{animtest::field(x, "x"), 10.0f}},
                     {.delay = 0.05, .repeatCount = 2, .reverse = true, .onComplete = [held, &oldCalls] { ++oldCalls; }});
    old = t;
    oldAddress = t.get();
  }
  animtest::run(j, 30);
  EXPECT_EQ(oldCalls, 1);
  EXPECT_EQ(x, 0.0f) << "played there and back";
  // Let go: its callback, and what it held, went with it.
  EXPECT_TRUE(old.expired());
  EXPECT_EQ(held.use_count(), 1);

  int newCalls = 0;
  auto next = j.tween(&y, 0.1, {{animtest::field(y, "y"), 4.0f}}, {.onComplete = [&newCalls] { ++newCalls; }});
  EXPECT_EQ(next.get(), oldAddress) << "the object of the tween that went serves again";
  EXPECT_TRUE(old.expired()) << "a handle to the tween that went reaches nothing";
  EXPECT_EQ(next->target(), &y);
  EXPECT_EQ(next->numProperties(), 1u);
  EXPECT_FALSE(next->animates("x"));
  EXPECT_EQ(next->delay(), 0.0);
  EXPECT_EQ(next->repeatCount(), 1);
  EXPECT_FALSE(next->reverse());
  animtest::run(j, 10);
  EXPECT_EQ(y, 4.0f);
  EXPECT_EQ(x, 0.0f) << "the old property is left alone";
  EXPECT_EQ(newCalls, 1);
  EXPECT_EQ(oldCalls, 1);
}

TEST(TweenReuse, ATweenStillHeldIsNotReused) {
  engine::Juggler j;
  float x = 0, y = 0;
  auto kept = j.tween(&x, 0.1, {{animtest::field(x, "x"), 1.0f}});
  animtest::run(j, 10);
  EXPECT_TRUE(kept->isFinished());
  auto next = j.tween(&y, 0.1, {{animtest::field(y, "y"), 1.0f}});
  EXPECT_NE(next.get(), kept.get());
  EXPECT_EQ(kept->target(), &x);
  EXPECT_TRUE(kept->animates("x"));
}

}  // namespace
