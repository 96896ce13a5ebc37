#pragma once
// One played turn of a tower fight.

#include "application/controller/result/FightTurnController.h"

namespace dorvane {

class FightTollgateController : public FightTurnController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
