#pragma once

// The wanted poster of a stage: its instance with the player's state ("getInstance", an interface
// name, not an accessor).

#include "application/controller/BaseController.h"

namespace dorvane {

class UserGetWantedController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
