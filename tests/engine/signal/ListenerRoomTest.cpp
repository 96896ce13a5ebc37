// Counts heap allocations across this test program, to show that an object's few listeners come
// and go without its list growing or being rebuilt.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "engine/event/EventDispatcher.h"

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

TEST(ListenerRoom, AnObjectsFewListenersComeAndGoWithoutItsListGrowing) {
  engine::EventDispatcher d;
  int heard = 0;
  std::vector<engine::Connection> conns;
  conns.reserve(8);
  conns.push_back(d.addEventListener("complete", [&](engine::Event&) { ++heard; }));

  // One allocation a listener (its entry) for the next three: the list had room for them.
  std::size_t before = allocations();
  for (int i = 0; i < 3; ++i) conns.push_back(d.addEventListener("complete", [&](engine::Event&) { ++heard; }));
  EXPECT_EQ(allocations() - before, 3u);

  // Removing listeners, one by one or all of a type, allocates nothing.
  before = allocations();
  conns[1].disconnect();
  conns[3].disconnect();
  EXPECT_EQ(allocations() - before, 0u);
  EXPECT_EQ(d.numListeners("complete"), 2u);
  d.dispatchEventWith("complete");
  EXPECT_EQ(heard, 2);

  // And the list keeps its room for the listeners that come next.
  before = allocations();
  conns.push_back(d.addEventListener("complete", [&](engine::Event&) { heard += 10; }));
  conns.push_back(d.addEventListener("added", [&](engine::Event&) { heard += 100; }));
  EXPECT_EQ(allocations() - before, 2u);
  before = allocations();
  d.removeEventListeners("complete");
  EXPECT_EQ(allocations() - before, 0u);
  EXPECT_EQ(d.numListeners(), 1u);
  d.dispatchEventWith("complete");
  d.dispatchEventWith("added");
  EXPECT_EQ(heard, 102);
}
