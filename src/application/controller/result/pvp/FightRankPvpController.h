#pragma once
// The ranked fight, resolved by the server and replayed by the battle.

#include "application/controller/BaseController.h"

namespace dorvane {

class FightRankPvpController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
