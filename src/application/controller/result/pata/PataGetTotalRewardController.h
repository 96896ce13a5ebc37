#pragma once
// The claim of the tower's daily reward.

#include "application/controller/BaseController.h"

namespace dorvane {

class PataGetTotalRewardController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
