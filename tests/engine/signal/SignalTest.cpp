/*
 * Registers lambdas on a Signal or an EventDispatcher, dispatches, and compares what the lambdas
 * recorded in local counters and vectors with the expected order and values. Adding a listener
 * returns a Connection that owns the registration: a handle that is destroyed removes its
 * listener. The tests therefore keep handles in named locals for as long as the listeners should
 * run, even where a handle is not used again. The recorded numbers carry an offset per listener,
 * so one vector shows both who ran and with which argument.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/signal/Signal.h"

using engine::Connection;
using engine::Signal;

TEST(Signal, AListenerAddedDuringADispatchRunsFromTheNextDispatch) {
  Signal<int> s;
  std::vector<int> calls;
  Connection late;
  Connection first = s.add([&](int v) {
    calls.push_back(v);
    // An empty handle counts as not connected, so the first dispatch adds the second listener and
    // later ones leave it alone. It stays silent for 1 and first records 100 + 2.
    if (!late.connected()) late = s.add([&](int w) { calls.push_back(100 + w); });
  });
  s.dispatch(1);
  EXPECT_EQ(calls, (std::vector<int>{1}));
  s.dispatch(2);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 102}));
}

// Removed listeners' slots serve the next listeners: what they held goes at the removal, their
// old handles reach nothing, and a new listener is neither once nor removed because its slot was.
TEST(Signal, AListenerInTheSlotOfARemovedOneIsWhollyNew) {
  Signal<int> s;
  std::vector<int> calls;
  auto held = std::make_shared<int>(0);
  Connection a = s.add([&](int v) { calls.push_back(v); });
  Connection once = s.addOnce([&, held](int v) { calls.push_back(10 + v); });
  Connection b = s.add([&, held](int v) { calls.push_back(20 + v); });
  // One count for the local pointer and one for each of the two lambdas that copied it.
  EXPECT_EQ(held.use_count(), 3);
  s.dispatch(1);
  b.disconnect();
  EXPECT_EQ(held.use_count(), 1) << "the removed listeners' captures went with them";
  EXPECT_FALSE(once.connected());
  Connection c = s.add([&](int v) { calls.push_back(30 + v); });
  Connection d = s.add([&](int v) { calls.push_back(40 + v); });
  s.dispatch(2);
  s.dispatch(3);
  // Listeners 30 and 40 run after the first one in the order they were added, so the second
  // dispatch gives 2, 32, 42.
  EXPECT_EQ(calls, (std::vector<int>{1, 11, 21, 2, 32, 42, 3, 33, 43}));
  // The old handles name listeners that are gone, not the ones in their slots.
  once.disconnect();
  b.disconnect();
  EXPECT_FALSE(once.connected());
  EXPECT_TRUE(c.connected() && d.connected());
  EXPECT_EQ(s.numListeners(), 3u);
  c.disconnect();
  s.dispatch(4);
  EXPECT_EQ(calls.back(), 44);
  EXPECT_EQ(s.numListeners(), 2u);
}

TEST(Signal, AListenerRemovedDuringADispatchDoesNotRunAgain) {
  Signal<> s;
  int second = 0;
  // Declared before the listener that captures it by reference, and filled only afterwards. By the
  // time of the dispatch it names the second listener, which is removed before its turn.
  Connection b;
  Connection a = s.add([&] { b.disconnect(); });
  b = s.add([&] { second++; });
  s.dispatch();
  // This disconnects the same handle a second time, which must leave the remaining listener in
  // place.
  s.dispatch();
  EXPECT_EQ(second, 0);
  EXPECT_EQ(s.numListeners(), 1u);
}

TEST(Signal, ListenersLeftAfterRemovalsRunInTheOrderTheyWereAdded) {
  Signal<> s;
  std::vector<int> calls;
  std::vector<Connection> c;
  for (int i = 0; i < 8; ++i) c.push_back(s.add([&calls, i] { calls.push_back(i); }));
  for (int gone : {0, 3, 4, 7}) c[static_cast<std::size_t>(gone)].disconnect();
  // Added after four removals, it must still run last, behind 1, 2, 5 and 6.
  c.push_back(s.add([&calls] { calls.push_back(8); }));
  s.dispatch();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 5, 6, 8}));
  EXPECT_EQ(s.numListeners(), 5u);
}

TEST(Signal, AddOnceRunsOnceAndHandlesDisconnectWhenDestroyed) {
  Signal<> s;
  int once = 0, kept = 0;
  Connection c1 = s.addOnce([&] { once++; });
  {
    // Hears two dispatches; the end of the block destroys the handle, so the third finds no
    // listener.
    Connection scoped = s.add([&] { kept++; });
    s.dispatch();
    s.dispatch();
  }
  s.dispatch();
  EXPECT_EQ(once, 1);
  EXPECT_EQ(kept, 2);
  EXPECT_EQ(s.numListeners(), 0u);
}

TEST(Signal, ReleasedHandleKeepsTheListenerAndRemoveAllClears) {
  Signal<> s;
  int n = 0;
  // Without the release, the temporary handle would remove the listener at the end of this
  // statement.
  s.add([&] { n++; }).release();
  s.dispatch();
  EXPECT_EQ(n, 1);
  s.removeAll();
  s.dispatch();
  EXPECT_EQ(n, 1);
}

TEST(Signal, OwnerDestroyedInsideItsOwnDispatchIsSafe) {
  auto s = std::make_unique<Signal<>>();
  int after = 0;
  Connection a = s->add([&] { s.reset(); });
  Connection b = s->add([&] { after++; });
  // The first listener empties the pointer during this call, so the signal can't be used through
  // it afterwards.
  s->dispatch();
  EXPECT_EQ(after, 1);  // the dispatch in progress completes
  a.disconnect();       // handles of a destroyed signal are inert
  EXPECT_FALSE(b.connected());
}

namespace {
// A dispatcher whose bubbling path is set by hand: a plain, non-owning pointer to the next node
// up, null at the top.
struct Node : engine::EventDispatcher {
  Node* up = nullptr;
  engine::EventDispatcher* bubbleParent() const override { return up; }
};
}  // namespace

TEST(EventDispatcher, BubblesUpUntilStoppedAndHonoursOnceAndRemoval) {
  Node root, mid, leaf;
  mid.up = &root;
  leaf.up = &mid;
  std::vector<std::string> seen;
  auto c1 = leaf.addEventListener("x", [&](engine::Event& e) {
    seen.push_back("leaf");
    EXPECT_EQ(e.target(), &leaf);
  });
  auto c2 = mid.addEventListener("x", [&](engine::Event& e) {
    seen.push_back("mid");
    EXPECT_EQ(e.currentTarget(), &mid);
  });
  auto c3 = root.addEventListenerOnce("x", [&](engine::Event&) { seen.push_back("root"); });
  leaf.dispatchEventWith("x", true);
  leaf.dispatchEventWith("x", true);
  leaf.dispatchEventWith("x", false);
  // The first event climbs all three nodes and uses up the root's once listener, the second
  // therefore ends with mid, and the third does not bubble.
  EXPECT_EQ(seen, (std::vector<std::string>{"leaf", "mid", "root", "leaf", "mid", "leaf"}));

  seen.clear();
  auto stopper = mid.addEventListener("y", [&](engine::Event& e) {
    seen.push_back("mid");
    e.stopPropagation();
  });
  auto never = root.addEventListener("y", [&](engine::Event&) { seen.push_back("root"); });
  // The leaf has no listener for this type, yet the event still climbs from it to mid, where it is
  // stopped.
  leaf.dispatchEventWith("y", true);
  EXPECT_EQ(seen, (std::vector<std::string>{"mid"}));

  c1.disconnect();
  EXPECT_EQ(leaf.numListeners("x"), 0u);
}
