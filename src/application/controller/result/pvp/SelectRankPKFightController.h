#pragma once
// Asks for the rivals of the ranked challenge list and the player's counters ("selectRankPvp").

#include "application/controller/BaseController.h"

namespace dorvane {

class SelectRankPKFightController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
