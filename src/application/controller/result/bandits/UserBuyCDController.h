#pragma once
// Clears the bandit fight cool-down ("buyCD").

#include "application/controller/BaseController.h"

namespace dorvane {

class UserBuyCDController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
