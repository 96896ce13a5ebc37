#pragma once
// The end of a turn of a story-stage fight without a card played.

#include "application/controller/BaseController.h"

namespace dorvane {

class FightFightEndPveController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
