#pragma once
// One played turn of a tower fight.

#include "application/controller/BaseController.h"

namespace dorvane {

class FightTollgateController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
