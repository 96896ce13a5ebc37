#pragma once
// Asks for the rivals of the free duel ("selectRankPvp", stored apart from the ranked list).

#include "application/controller/BaseController.h"

namespace dorvane {

class SelectFreePvpController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
