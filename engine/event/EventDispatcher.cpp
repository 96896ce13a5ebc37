#include "engine/event/EventDispatcher.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {

struct EventDispatcher::Table : ConnectionSource, std::enable_shared_from_this<EventDispatcher::Table> {
  struct Entry {
    std::uint64_t id = 0;
    std::string type;
    Listener fn;
    bool once = false;
    bool active = true;
  };
  // Room for the few listeners an object has, so that adding them does not grow the list step by
  // step.
  static constexpr std::size_t kFewListeners = 4;
  static constexpr std::size_t kSpareTables = 64;

  // Entries stay where they are while a dispatch runs: added ones go to the end of the list, and
  // removed ones leave it only once no dispatch is under way.
  std::vector<std::unique_ptr<Entry>> entries;
  // Entries of removed listeners, emptied, for the next ones.
  std::vector<std::unique_ptr<Entry>> spare;
  std::uint64_t nextId = 1;
  int depth = 0;
  // Told when a listener comes or goes; null once it is destroyed.
  EventDispatcher* owner = nullptr;

  // A table of a dispatcher that went, or a new one.
  static std::shared_ptr<Table> make() {
    if (auto* kept = spares(); kept && !kept->empty()) {
      std::shared_ptr<Table> t = std::move(kept->back());
      kept->pop_back();
      return t;
    }
    auto t = std::make_shared<Table>();
    t->entries.reserve(kFewListeners);
    t->spare.reserve(kFewListeners);
    return t;
  }
  // Takes back the table of a dispatcher that went, its listeners destroyed, unless something
  // still holds it (a dispatch under way). Ids go on from where they were: a handle to a listener
  // of the dispatcher that went finds nothing in the table's next life.
  static void recycle(std::shared_ptr<Table> t) {
    t->owner = nullptr;
    if (t.use_count() != 1 || t->depth != 0) return;
    for (auto& e : t->entries) e->active = false;
    t->compact();
    auto* kept = spares();
    if (!kept || t.use_count() != 1 || !t->entries.empty() || kept->size() >= kSpareTables) return;
    kept->push_back(std::move(t));
  }

  Entry& add(const std::string& type, Listener fn) {
    std::unique_ptr<Entry> e;
    if (spare.empty()) {
      e = std::make_unique<Entry>();
    } else {
      e = std::move(spare.back());
      spare.pop_back();
    }
    e->id = nextId++;
    e->type = type;
    e->fn = std::move(fn);
    e->once = false;
    e->active = true;
    entries.push_back(std::move(e));
    return *entries.back();
  }
  void deactivate(Entry& e) {
    if (!e.active) return;
    e.active = false;
    if (owner) owner->listenersChanged(e.type, -1);
  }
  void disconnect(std::uint64_t id) override {
    for (auto& e : entries)
      if (e->id == id) deactivate(*e);
    compact();
  }
  bool connected(std::uint64_t id) const override {
    for (auto& e : entries)
      if (e->id == id) return e->active;
    return false;
  }
  // Removed listeners leave one at a time and are destroyed only once the list is whole without
  // them: a listener's destructor may disconnect other listeners of this table (a captured
  // connection handle) and so re-enter here, or drop the last owner of the table itself. The list
  // keeps its room.
  void compact() {
    if (depth != 0) return;
    const std::shared_ptr<Table> alive = shared_from_this();
    for (;;) {
      auto it = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return !e->active; });
      if (it == entries.end()) return;
      std::unique_ptr<Entry> gone = std::move(*it);
      entries.erase(it);
      Listener fn = std::exchange(gone->fn, nullptr);
      fn = nullptr;  // may re-enter
      if (spare.size() < kFewListeners) spare.push_back(std::move(gone));
    }
  }

 private:
  // Tables of dispatchers that went, emptied, for the next ones: effect clips come and go by the
  // dozen in a fight, each with a listener or two. One list a thread, so nothing is shared; null
  // once the thread's list is destroyed (objects destroyed at exit after it).
  static std::vector<std::shared_ptr<Table>>* spares() {
    thread_local bool gone = false;
    struct Kept {
      std::vector<std::shared_ptr<Table>> tables;
      bool& gone;
      ~Kept() { gone = true; }
    };
    thread_local Kept kept{{}, gone};
    return gone ? nullptr : &kept.tables;
  }
};

EventDispatcher::~EventDispatcher() {
  if (table_) Table::recycle(std::move(table_));
}

Connection EventDispatcher::addEventListener(const std::string& type, Listener fn) {
  if (!table_) {
    table_ = Table::make();
    table_->owner = this;
  }
  const auto id = table_->add(type, std::move(fn)).id;
  listenersChanged(type, +1);
  return Connection(std::weak_ptr<ConnectionSource>(table_), id);
}

Connection EventDispatcher::addEventListenerOnce(const std::string& type, Listener fn) {
  auto c = addEventListener(type, std::move(fn));
  table_->entries.back()->once = true;
  return c;
}

void EventDispatcher::removeEventListeners(const std::string& type) {
  if (!table_) return;
  for (auto& e : table_->entries)
    if (e->type == type) table_->deactivate(*e);
  table_->compact();
}

void EventDispatcher::removeEventListeners() {
  if (!table_) return;
  for (auto& e : table_->entries) table_->deactivate(*e);
  table_->compact();
}

bool EventDispatcher::hasEventListener(const std::string& type) const { return numListeners(type) > 0; }

std::size_t EventDispatcher::numListeners(const std::string& type) const {
  if (!table_) return 0;
  return static_cast<std::size_t>(std::count_if(table_->entries.begin(), table_->entries.end(),
                                                [&](const auto& e) { return e->active && e->type == type; }));
}

std::size_t EventDispatcher::numListeners() const {
  if (!table_) return 0;
  return static_cast<std::size_t>(
      std::count_if(table_->entries.begin(), table_->entries.end(), [](const auto& e) { return e->active; }));
}

void EventDispatcher::invoke(Event& e) {
  if (!table_) return;
  std::shared_ptr<Table> t = table_;  // a listener may destroy this object
  e.currentTarget_ = this;
  t->depth++;
  const std::size_t n = t->entries.size();
  for (std::size_t i = 0; i < n && i < t->entries.size(); ++i) {
    Table::Entry& entry = *t->entries[i];
    if (!entry.active || entry.type != e.type()) continue;
    if (entry.once) t->deactivate(entry);
    entry.fn(e);
    if (e.isImmediatePropagationStopped()) break;
  }
  t->depth--;
  t->compact();
}

void EventDispatcher::dispatchEvent(Event& e) {
  e.target_ = this;
  e.stopped_ = e.stoppedNow_ = false;
  // Collect the chain first: listeners may re-parent objects while the event travels. Callers that
  // let listeners destroy objects of the chain keep them alive for the dispatch (the touch processor does).
  if (!e.bubbles()) {
    invoke(e);
    return;
  }
  // A chain as deep as a display tree goes is held on the stack: a bubbling event (a tap, an
  // object added) allocates nothing.
  constexpr std::size_t kOnStack = 48;
  std::array<EventDispatcher*, kOnStack> near{};
  std::vector<EventDispatcher*> deep;
  std::size_t depth = 0;
  for (EventDispatcher* d = this; d; d = d->bubbleParent()) {
    if (depth < kOnStack) near[depth] = d;
    else deep.push_back(d);
    ++depth;
  }
  for (std::size_t i = 0; i < depth; ++i) {
    (i < kOnStack ? near[i] : deep[i - kOnStack])->invoke(e);
    if (e.isPropagationStopped()) break;
  }
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles, std::any data) {
  Event e(type, bubbles, std::move(data));
  dispatchEvent(e);
}

}  // namespace engine
