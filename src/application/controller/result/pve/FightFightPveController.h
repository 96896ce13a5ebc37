#pragma once
// One played turn of a story-stage fight.

#include "application/controller/result/FightTurnController.h"

namespace dorvane {

class FightFightPveController : public FightTurnController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
