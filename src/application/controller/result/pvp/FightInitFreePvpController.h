#pragma once
// Opens a free duel against a rival and hands the first rounds to the battle.

#include "application/controller/BaseController.h"

namespace dorvane {

class FightInitFreePvpController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
