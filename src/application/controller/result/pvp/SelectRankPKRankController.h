#pragma once
// Asks for a page of the ranking: the whole one for type 1, else the one around the player.

#include "application/controller/BaseController.h"

namespace dorvane {

class SelectRankPKRankController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
