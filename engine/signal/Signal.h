#pragma once
// Typed signal: add, add-once, remove, remove-all, dispatch and a listener count.
// A listener added during a dispatch runs from the next dispatch; one removed during a dispatch
// does not run again, even later in the same dispatch.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/signal/Connection.h"

namespace engine {

template <typename... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  Signal() : state_(std::make_shared<State>()) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  Connection add(Listener fn) { return state_->insert(std::move(fn), false, state_); }
  Connection addOnce(Listener fn) { return state_->insert(std::move(fn), true, state_); }
  void remove(const Connection& c) { state_->disconnect(c.id()); }
  void removeAll() { state_->clear(); }
  std::size_t numListeners() const { return state_->activeCount(); }

  void dispatch(Args... args) const {
    // Keep the state alive even if the owner of the signal goes during a listener.
    std::shared_ptr<State> st = state_;
    st->depth++;
    const std::size_t n = st->slots.size();
    for (std::size_t i = 0; i < n && i < st->slots.size(); ++i) {
      std::shared_ptr<Slot> slot = st->slots[i];
      if (!slot->active) continue;
      if (slot->once) slot->active = false;
      slot->fn(args...);
    }
    st->depth--;
    if (st->depth == 0) st->compact();
  }

 private:
  struct Slot {
    std::uint64_t id;
    Listener fn;
    bool once;
    bool active = true;
  };
  struct State : ConnectionSource {
    std::vector<std::shared_ptr<Slot>> slots;
    std::uint64_t nextId = 1;
    int depth = 0;

    Connection insert(Listener fn, bool once, const std::shared_ptr<State>& self) {
      auto id = nextId++;
      slots.push_back(std::make_shared<Slot>(Slot{id, std::move(fn), once}));
      return Connection(std::weak_ptr<ConnectionSource>(self), id);
    }
    void disconnect(std::uint64_t id) override {
      for (auto& s : slots)
        if (s->id == id) s->active = false;
      if (depth == 0) compact();
    }
    bool connected(std::uint64_t id) const override {
      for (auto& s : slots)
        if (s->id == id) return s->active;
      return false;
    }
    void clear() {
      for (auto& s : slots) s->active = false;
      if (depth == 0) compact();
    }
    // The removed listeners are destroyed only once the list is whole again: a listener's
    // destructor may disconnect other listeners of this signal and so re-enter here.
    // In place, so that the list keeps its room and the next add does not grow it again. The
    // removed slots go last, from a list of their own, since their functions' captures may
    // re-enter; nothing of this state is touched once they start to go.
    void compact() {
      const auto gone = std::count_if(slots.begin(), slots.end(), [](const auto& s) { return !s->active; });
      if (gone == 0) return;
      std::vector<std::shared_ptr<Slot>> removed;
      removed.reserve(static_cast<std::size_t>(gone));
      std::size_t kept = 0;
      for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]->active) removed.push_back(std::move(slots[i]));
        else if (kept++ != i) slots[kept - 1] = std::move(slots[i]);
      }
      slots.resize(kept);
      removed.clear();  // may re-enter; the list is whole again by now
    }
    std::size_t activeCount() const {
      return static_cast<std::size_t>(std::count_if(slots.begin(), slots.end(), [](const auto& s) { return s->active; }));
    }
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
