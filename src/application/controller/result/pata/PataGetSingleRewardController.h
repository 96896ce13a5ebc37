#pragma once
// The claim of a tower level's one-time reward.

#include "application/controller/BaseController.h"

namespace dorvane {

class PataGetSingleRewardController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
