#pragma once
// The sweep of a won stage: one run or ten.

#include "application/controller/BaseController.h"

namespace dorvane {

class UserWarkDartController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
