#pragma once
// Raids a cart ("fightRobPvp"); the server resolves the fight and the battle replays it.

#include "application/controller/BaseController.h"

namespace dorvane {

class FightRobPvpController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
