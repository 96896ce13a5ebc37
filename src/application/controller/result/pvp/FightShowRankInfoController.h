#pragma once
// Replays a ranked fight report.

#include "application/controller/BaseController.h"

namespace dorvane {

class FightShowRankInfoController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
