// Counts heap allocations across the whole test program, to show that running animations cost
// none per frame once they are set up.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "engine/anim/Juggler.h"
#include "engine/anim/TweenEngine.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace {
// As a local static that starts at zero, the counter can be used even by allocations made while
// globals elsewhere are still being constructed.
std::size_t& allocations() {
  static std::size_t count = 0;
  return count;
}
}  // namespace

// Replaces the program's plain operator new. The default array form calls this one, so vector and
// string storage is counted too.
void* operator new(std::size_t size) {
  ++allocations();
  // malloc(0) may return null, which would look like exhausted memory, so a zero size asks for one
  // byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

TEST(AnimationAllocations, SteadyFramesAllocateNothing) {
  engine::Juggler j;
  std::vector<float> values(40, 0.0f);
  int updates = 0, calls = 0;
  for (std::size_t i = 0; i < values.size(); ++i)
    j.tween(&values[i], 0.3 + 0.01 * static_cast<double>(i), {{animtest::field(values[i], "x"), 1.0f}},
            {.ease = engine::Easing::backOut, .repeatCount = 0, .reverse = true, .onUpdate = [&] { updates++; }});
  float y = 0, a = 0;
  auto tl = j.timeline({.repeatCount = 0});
  tl->to(&y, 0.2, {{animtest::field(y, "y"), -15.0f}}).to(&y, 0.2, {{animtest::field(y, "y"), 0.0f}});
  tl->call([&] { calls++; });
  j.delayCall([&] { calls++; }, 0.1, 0);
  engine::TweenEngine::getInstance().timeline({.repeatCount = 0, .reverse = true})->to(
      &a, 0.5, {{animtest::field(a, "alpha"), 0.0f}});

  // The longest tween lasts 0.3 + 0.39 = 0.69 s, so two seconds take j's tweens past their first
  // lap before the count is read.
  animtest::run(j, 120);
  const std::size_t before = allocations();
  for (int i = 0; i < 600; ++i) {
    j.advanceTime(animtest::step());
    engine::TweenEngine::getInstance().advanceTime(animtest::step());
  }
  const std::size_t during = allocations() - before;
  EXPECT_EQ(during, 0u);
  EXPECT_GT(updates, 0);
  EXPECT_GT(calls, 0);
  // The engine is shared and its timeline endless; it must end before the local a goes away.
  engine::TweenEngine::getInstance().killAll();
}
