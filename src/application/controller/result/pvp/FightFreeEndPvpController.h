#pragma once
// Ends a free-duel turn without playing a card.

#include "application/controller/BaseController.h"

namespace dorvane {

class FightFreeEndPvpController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
