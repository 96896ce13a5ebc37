// Counts heap allocations across this test program, to show that an object's few listeners come
// and go without its list growing or being rebuilt, and that the listener tables of objects that
// went serve the next objects with nothing of theirs left in them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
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

  // At most one allocation a listener (its entry) for the next three: the list had room for them.
  std::size_t before = allocations();
  for (int i = 0; i < 3; ++i) conns.push_back(d.addEventListener("complete", [&](engine::Event&) { ++heard; }));
  EXPECT_LE(allocations() - before, 3u);

  // Removing listeners, one by one or all of a type, allocates nothing.
  before = allocations();
  conns[1].disconnect();
  conns[3].disconnect();
  EXPECT_EQ(allocations() - before, 0u);
  EXPECT_EQ(d.numListeners("complete"), 2u);
  d.dispatchEventWith("complete");
  EXPECT_EQ(heard, 2);

  // The next listeners take the room and the entries of those that went.
  before = allocations();
  conns.push_back(d.addEventListener("complete", [&](engine::Event&) { heard += 10; }));
  conns.push_back(d.addEventListener("added", [&](engine::Event&) { heard += 100; }));
  EXPECT_EQ(allocations() - before, 0u);
  before = allocations();
  d.removeEventListeners("complete");
  EXPECT_EQ(allocations() - before, 0u);
  EXPECT_EQ(d.numListeners(), 1u);
  d.dispatchEventWith("complete");
  d.dispatchEventWith("added");
  EXPECT_EQ(heard, 102);
}

TEST(ListenerRoom, AnObjectThatWentLeavesNoListenerToTheNextOne) {
  auto held = std::make_shared<int>(0);
  engine::Connection stale;
  {
    engine::EventDispatcher gone;
    stale = gone.addEventListener("complete", [held](engine::Event&) { ++*held; });
    gone.addEventListener("complete", [held](engine::Event&) { ++*held; }).release();
  }
  // The listeners went with their object, and what they held with them.
  EXPECT_EQ(held.use_count(), 1);
  EXPECT_FALSE(stale.connected());

  const std::size_t before = allocations();
  engine::EventDispatcher next;
  int heard = 0;
  engine::Connection mine = next.addEventListener("complete", [&](engine::Event&) { ++heard; });
  // Its table and entry are those of the object that went.
  EXPECT_EQ(allocations() - before, 0u);
  EXPECT_EQ(next.numListeners(), 1u);
  // A handle to a listener of the object that went reaches nothing of the new one.
  stale.disconnect();
  EXPECT_TRUE(mine.connected());
  next.dispatchEventWith("complete");
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(*held, 0);
}
