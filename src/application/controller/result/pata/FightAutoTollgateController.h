#pragma once
// A tower fight switched to automatic play.

#include "application/controller/result/FightTurnController.h"

namespace dorvane {

class FightAutoTollgateController : public FightTurnController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
