#pragma once
// The process-wide event bus of the runtime's event model.

#include <any>
#include <string>

#include "engine/event/EventDispatcher.h"

namespace dorvane {

class EventBus : public engine::EventDispatcher {
 public:
  static EventBus& getInstance();

  // Announces a game event with its data. An empty type is a caller's mistake: it throws
  // std::invalid_argument ("事件名不能为空") and nothing is dispatched.
  void dispatchGameEvent(const std::string& type, std::any data = {});

 private:
  EventBus() = default;
};

}  // namespace dorvane
