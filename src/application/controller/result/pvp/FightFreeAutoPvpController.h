#pragma once
// Switches a free duel to automatic play.

#include "application/controller/BaseController.h"

namespace dorvane {

class FightFreeAutoPvpController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
