#pragma once
// Listeners by event type, with bubbling through bubbleParent() and safe removal during a dispatch.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/signal/Connection.h"

namespace engine {

class EventDispatcher {
 public:
  using Listener = std::function<void(Event&)>;

  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  virtual ~EventDispatcher();

  // The returned handle removes the listener when destroyed; call release() to keep it.
  Connection addEventListener(const std::string& type, Listener fn);
  Connection addEventListenerOnce(const std::string& type, Listener fn);
  void removeEventListeners(const std::string& type);
  void removeEventListeners();
  bool hasEventListener(const std::string& type) const;
  std::size_t numListeners(const std::string& type) const;
  std::size_t numListeners() const;

  // Runs the listeners of this object, then those of each bubbleParent() while the event bubbles
  // and nobody stopped it.
  void dispatchEvent(Event& e);
  void dispatchEventWith(const std::string& type, bool bubbles = false, std::any data = {});

 protected:
  virtual EventDispatcher* bubbleParent() const { return nullptr; }
  // A listener of the type was added (+1) or went (-1): removed, disconnected, or run once.
  virtual void listenersChanged(const std::string& /*type*/, int /*delta*/) {}

 private:
  struct Table;
  void invoke(Event& e);
  std::shared_ptr<Table> table_;
};

}  // namespace engine
