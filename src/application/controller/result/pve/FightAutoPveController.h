#pragma once
// The switch of a story-stage fight to automatic play: every remaining round.

#include "application/controller/result/FightTurnController.h"

namespace dorvane {

class FightAutoPveController : public FightTurnController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
