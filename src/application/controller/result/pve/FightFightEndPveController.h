#pragma once
// The end of a turn of a story-stage fight without a card played.

#include "application/controller/result/FightTurnController.h"

namespace dorvane {

class FightFightEndPveController : public FightTurnController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
