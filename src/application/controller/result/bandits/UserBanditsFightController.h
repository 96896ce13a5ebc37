#pragma once
// The bandit fight, kind 5 ("fightBandit"): the server resolves it, the bandit record takes the
// outcome before the battle replays it, and the player comes back to the bandit screen it started
// from.

#include "application/controller/BaseController.h"

namespace dorvane {

class UserBanditsFightController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
