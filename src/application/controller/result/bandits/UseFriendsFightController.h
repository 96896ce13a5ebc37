#pragma once
// Asks friends to fight a bandit ("fightInvite"); nothing follows on screen.

#include "application/controller/BaseController.h"

namespace dorvane {

class UseFriendsFightController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
