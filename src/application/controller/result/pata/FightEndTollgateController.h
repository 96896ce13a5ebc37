#pragma once
// The end-turn action of a tower fight.

#include "application/controller/BaseController.h"

namespace dorvane {

class FightEndTollgateController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
