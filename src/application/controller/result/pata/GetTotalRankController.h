#pragma once
// A page of the tower ranking, overall or around the player.

#include "application/controller/BaseController.h"

namespace dorvane {

class GetTotalRankController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
