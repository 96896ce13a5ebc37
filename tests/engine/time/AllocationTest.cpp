// Counts heap allocations across the whole test program, to show that firing timers costs none
// per frame once they run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/time/Timer.h"
#include "engine/time/TimerManager.h"

namespace {
std::size_t& allocations() {
  static std::size_t count = 0;
  return count;
}
}  // namespace

void* operator new(std::size_t size) {
  ++allocations();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

TEST(TimerAllocations, FiringTimersAllocatesNothing) {
  engine::TimerManager& manager = engine::TimerManager::getInstance();
  engine::Timer fast(30), slow(1000), stopper(50);
  int ticks = 0;
  engine::Connection a = fast.timerSignal.add([&] { ticks++; });
  engine::Connection b = slow.timerSignal.add([&] { ticks++; });
  // Stops and restarts itself every time: its place is given up and taken again.
  engine::Connection c = stopper.timerSignal.add([&] {
    stopper.stop();
    stopper.start();
  });
  fast.start();
  slow.start();
  stopper.start();
  double now = manager.now();
  for (int i = 0; i < 60; ++i) manager.advance(now += 1.0 / 60);
  const std::size_t before = allocations();
  for (int i = 0; i < 600; ++i) manager.advance(now += 1.0 / 60);
  EXPECT_EQ(allocations() - before, 0u);
  EXPECT_GT(ticks, 300);
}
