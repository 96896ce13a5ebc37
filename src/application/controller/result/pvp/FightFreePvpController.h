#pragma once
// One played turn of a free duel.

#include "application/controller/BaseController.h"

namespace dorvane {

class FightFreePvpController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
