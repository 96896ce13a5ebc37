#pragma once

// The wanted fight, kind 7 ("fightMonster"): the server resolves it and the battle replays it;
// its reply's flag decides where the player comes back to.

#include "application/controller/BaseController.h"

namespace dorvane {

class UserFightMonsterController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
