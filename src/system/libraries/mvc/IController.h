#pragma once
// Something that starts with a data object: the request classes and the start-up loaders.

#include "application/event/Payload.h"

namespace dorvane {

class IController {
 public:
  virtual ~IController() = default;
  virtual void start(const Payload& data = Payload()) = 0;
};

}  // namespace dorvane
