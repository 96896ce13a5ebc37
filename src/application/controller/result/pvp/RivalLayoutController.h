#pragma once
// Asks for a rival's line-up and opens the rival line-up popup with it.

#include "application/controller/BaseController.h"

namespace dorvane {

class RivalLayoutController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
