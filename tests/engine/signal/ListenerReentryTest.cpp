// Removing a listener destroys what it captured; when that is the owner of handles to other
// listeners of the same table, their disconnects re-enter the removal. Each case below read freed
// memory under AddressSanitizer before removal waited for the table to be whole again.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/signal/Signal.h"

namespace {

using engine::Connection;
using engine::Event;
using engine::EventDispatcher;
using engine::Signal;

// Holds the handles of other listeners: when it goes, they are disconnected.
struct HandleOwner {
  std::vector<Connection> handles;
};

// Adds `n` counting listeners of "x" whose handles `owner` keeps, and one more listener (returned)
// that holds the owner, so that removing it drops the owner.
Connection addOwnedListeners(EventDispatcher& d, std::shared_ptr<HandleOwner> owner, int n, int& calls) {
  for (int i = 0; i < n; ++i) owner->handles.push_back(d.addEventListener("x", [&calls](Event&) { ++calls; }));
  return d.addEventListener("x", [owner](Event&) {});
}

TEST(ListenerRemoval, AListenerWhoseDestructorDisconnectsOthersOfItsTableGoesSafely) {
  struct Case {
    const char* label;
    std::function<void(EventDispatcher&, Connection&)> remove;
    std::size_t left;  // listeners of "x" still there
  };
  const Case cases[] = {
      {"removing every listener", [](EventDispatcher& d, Connection&) { d.removeEventListeners(); }, 0},
      {"removing the listeners of the type", [](EventDispatcher& d, Connection&) { d.removeEventListeners("x"); },
       0},
      {"disconnecting the owning listener", [](EventDispatcher&, Connection& c) { c.disconnect(); }, 1},
      {"the owning listener disconnecting itself in a dispatch",
       [](EventDispatcher& d, Connection& c) {
         auto self = d.addEventListener("y", [&c](Event&) { c.disconnect(); });
         d.dispatchEventWith("y");
       },
       1},
  };
  for (const auto& c : cases) {
    EventDispatcher d;
    int calls = 0;
    Connection holder = addOwnedListeners(d, std::make_shared<HandleOwner>(), 6, calls);
    Connection other = d.addEventListener("x", [&calls](Event&) { calls += 100; });
    c.remove(d, holder);
    // What the owner held is gone with it; what the removal did not name stays.
    EXPECT_EQ(d.numListeners("x"), c.left) << c.label;
    d.dispatchEventWith("x");
    EXPECT_EQ(calls, c.left == 0 ? 0 : 100) << c.label;
  }
}

TEST(ListenerRemoval, AListenerThatOwnsTheDispatcherItselfMayBeRemoved) {
  // A request object's listener holding the exchange that announces to it: the last owner of the
  // table goes while the table removes its listeners.
  auto d = std::make_shared<EventDispatcher>();
  int calls = 0;
  auto owner = std::make_shared<HandleOwner>();
  Connection holder = addOwnedListeners(*d, owner, 4, calls);
  holder.release();
  owner->handles.push_back(d->addEventListener("x", [keep = d](Event&) {}));
  owner.reset();
  std::weak_ptr<EventDispatcher> weak = d;
  EventDispatcher* raw = d.get();
  d.reset();
  raw->removeEventListeners();
  EXPECT_TRUE(weak.expired());
}

TEST(ListenerRemoval, ASignalListenerWhoseDestructorDisconnectsOthersGoesSafely) {
  Signal<int> s;
  int calls = 0;
  auto owner = std::make_shared<HandleOwner>();
  for (int i = 0; i < 6; ++i) owner->handles.push_back(s.add([&calls](int) { ++calls; }));
  Connection holder = s.add([owner](int) {});
  Connection once = s.addOnce([owner](int) {});
  owner.reset();
  holder.disconnect();
  s.dispatch(1);  // the once listener goes after this dispatch, and the owner with it
  EXPECT_EQ(calls, 6);
  EXPECT_EQ(s.numListeners(), 0u);
  s.dispatch(2);
  EXPECT_EQ(calls, 6);
}

}  // namespace
