#pragma once
// The carts open to a raid ("selectRobList").

#include "application/controller/BaseController.h"

namespace dorvane {

class SelectRobListController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
