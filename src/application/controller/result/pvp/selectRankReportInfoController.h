#pragma once
// Asks for the player's ranked fight reports ("selectRankInfo").

#include "application/controller/BaseController.h"

namespace dorvane {

class selectRankReportInfoController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
