#pragma once
// One played turn of a story-stage fight.

#include "application/controller/BaseController.h"

namespace dorvane {

class FightFightPveController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
