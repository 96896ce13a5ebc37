#pragma once

// A new poster for the instance ("resetInstance").

#include "application/controller/BaseController.h"

namespace dorvane {

class UserResetWantedController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
