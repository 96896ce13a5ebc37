#pragma once

// One step of the chase ("getStep"); its errors never ask for a new login.

#include "application/controller/BaseController.h"

namespace dorvane {

class UserGoWantedController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
