#pragma once
// The switch of a story-stage fight to automatic play: every remaining round.

#include "application/controller/BaseController.h"

namespace dorvane {

class FightAutoPveController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
