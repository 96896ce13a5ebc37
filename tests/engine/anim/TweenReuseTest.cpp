// A tween whose last holder let it go serves the juggler's next tween: that one starts fresh, with
// nothing of the motion, settings or callbacks before it, and a handle to the tween that went stays
// empty.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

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

// Handles come and go faster than their shared counts are made: a count kept for the next handle
// must not bring a weak handle to an ended tween back, nor count the next tween's holders wrong.
TEST(TweenReuse, WeakHandlesToEndedTweensStayEmptyWhileTheirRoomServesNewOnes) {
  engine::Juggler j;
  std::vector<float> values(6, 0.0f);
  std::vector<std::weak_ptr<engine::Tween>> ended;
  for (int round = 0; round < 3; ++round) {
    for (auto& v : values) {
      auto t = j.tween(&v, 0.05, {{animtest::field(v, "x"), static_cast<float>(round + 1)}});
      if (round == 0) ended.push_back(t);
    }
    animtest::run(j, 10);
    EXPECT_EQ(j.numObjects(), 0u);
    for (const auto& w : ended) EXPECT_TRUE(w.expired()) << "round " << round;
    for (float v : values) EXPECT_EQ(v, static_cast<float>(round + 1));
  }
  auto held = j.tween(&values[0], 0.05, {{animtest::field(values[0], "x"), 9.0f}});
  EXPECT_EQ(held.use_count(), 2) << "this handle and the juggler's";
  std::weak_ptr<engine::Tween> watch = held;
  held.reset();
  EXPECT_FALSE(watch.expired()) << "the juggler still holds it";
  animtest::run(j, 10);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(values[0], 9.0f);
}

// A values list a tween has read is handed out again empty: the next tween moves only what its
// own caller put in.
TEST(TweenReuse, AValuesListServesTheNextCallEmpty) {
  engine::Juggler j;
  float x = 0, y = 0;
  auto first = engine::takeTweenValues(2);
  EXPECT_TRUE(first.empty());
  EXPECT_GE(first.capacity(), 2u);
  first.push_back({animtest::field(x, "x"), 5.0f});
  first.push_back({animtest::field(y, "y"), 6.0f});
  j.tween(&x, 0.05, std::move(first));
  auto next = engine::takeTweenValues(1);
  EXPECT_TRUE(next.empty()) << "nothing of the list the first tween read";
  next.push_back({animtest::field(y, "y"), -1.0f});
  auto second = j.tween(&y, 0.1, std::move(next));
  EXPECT_EQ(second->numProperties(), 1u);
  EXPECT_FALSE(second->animates("x"));
  animtest::run(j, 10);
  EXPECT_EQ(x, 5.0f);
  EXPECT_EQ(y, -1.0f) << "the later tween of y took it over";
}

}  // namespace
