/*
 * Provides the single bus and wraps a name and its data in a GameEvent for the listeners.
 */
#include "system/event/EventBus.h"

#include <stdexcept>

#include "system/event/GameEvent.h"

namespace dorvane {

EventBus& EventBus::getInstance() {
  static EventBus instance;
  return instance;
}

void EventBus::dispatchGameEvent(const std::string& type, std::any data) {
  if (type.empty()) throw std::invalid_argument("事件名不能为空");
  // Lives only for this call, so a listener must not keep a reference to it.
  GameEvent event(type, std::move(data));
  dispatchEvent(event);
}

}  // namespace dorvane
