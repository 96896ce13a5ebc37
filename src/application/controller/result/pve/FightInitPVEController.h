#pragma once
// The opening request of a story-stage fight.

#include "application/controller/BaseController.h"

namespace dorvane {

class FightInitPVEController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
