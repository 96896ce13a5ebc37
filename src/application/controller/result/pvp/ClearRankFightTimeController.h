#pragma once
// Ends the ranked challenge cool-down for ingots ("clearRankFightTime").

#include "application/controller/BaseController.h"

namespace dorvane {

class ClearRankFightTimeController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
