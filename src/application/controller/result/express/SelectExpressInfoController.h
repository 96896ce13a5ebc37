#pragma once
// The player's escort reports ("selectExpressInfo").

#include "application/controller/BaseController.h"

namespace dorvane {

class SelectExpressInfoController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
