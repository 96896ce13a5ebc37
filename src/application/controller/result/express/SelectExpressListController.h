#pragma once
// The player's carts on the road ("selectExpressList").

#include "application/controller/BaseController.h"

namespace dorvane {

class SelectExpressListController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
