#pragma once
// The end-turn action of a tower fight.

#include "application/controller/result/FightTurnController.h"

namespace dorvane {

class FightEndTollgateController : public FightTurnController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
