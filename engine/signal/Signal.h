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
  struct State : ConnectionSource, std::enable_shared_from_this<State> {
    std::vector<std::shared_ptr<Slot>> slots;
    std::uint64_t nextId = 1;
    int depth = 0;
    // Slots of removed listeners, emptied, for the next ones: listeners of the battle's signals
    // come and go with every clip.
    std::vector<std::shared_ptr<Slot>> spare;
    // The room of the list the removed functions wait in while they go.
    std::vector<Listener> goingRoom;

    Connection insert(Listener fn, bool once, const std::shared_ptr<State>& self) {
      auto id = nextId++;
      if (spare.empty()) {
        slots.push_back(std::make_shared<Slot>(Slot{id, std::move(fn), once}));
      } else {
        std::shared_ptr<Slot> s = std::move(spare.back());
        spare.pop_back();
        *s = Slot{id, std::move(fn), once};
        slots.push_back(std::move(s));
      }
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
    // destructor may disconnect other listeners of this signal and so re-enter here, or let the
    // signal go (this state lives on until the end of the call). In place, so that the list
    // keeps its room; the removed functions go last, from a list of their own, and their slots
    // are kept, emptied, for the next listeners.
    void compact() {
      const auto gone = std::count_if(slots.begin(), slots.end(), [](const auto& s) { return !s->active; });
      if (gone == 0) return;
      const std::shared_ptr<State> keep = this->shared_from_this();
      std::vector<Listener> going;
      going.swap(goingRoom);  // empty when re-entered: that call makes a list of its own
      going.reserve(static_cast<std::size_t>(gone));
      // A slot still held elsewhere (none is once no dispatch runs) goes whole, later.
      std::vector<std::shared_ptr<Slot>> held;
      std::size_t kept = 0;
      for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i]->active) {
          if (kept++ != i) slots[kept - 1] = std::move(slots[i]);
          continue;
        }
        if (slots[i].use_count() > 1) {
          held.push_back(std::move(slots[i]));
          continue;
        }
        going.push_back(std::move(slots[i]->fn));
        slots[i]->fn = nullptr;
        if (spare.size() < kSpare) spare.push_back(std::move(slots[i]));
        else slots[i].reset();
      }
      slots.resize(kept);
      going.clear();  // may re-enter; the list is whole again by now
      held.clear();
      if (goingRoom.capacity() < going.capacity()) goingRoom.swap(going);
    }
    std::size_t activeCount() const {
      return static_cast<std::size_t>(std::count_if(slots.begin(), slots.end(), [](const auto& s) { return s->active; }));
    }
  };
  static constexpr std::size_t kSpare = 16;
  std::shared_ptr<State> state_;
};

}  // namespace engine
