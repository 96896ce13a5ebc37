#pragma once
// The base of the request classes: an event source with start(data), which does nothing here.

#include "engine/event/EventDispatcher.h"
#include "system/libraries/mvc/IController.h"

namespace dorvane {

class Controller : public engine::EventDispatcher, public IController {
 public:
  Controller() = default;
  void start(const Payload& data = Payload()) override;

  // A shared instance (no part uses it).
  static Controller& getInstance();
};

}  // namespace dorvane
