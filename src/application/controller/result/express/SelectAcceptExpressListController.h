#pragma once
// The cart types the player may take on ("selectAcceptExpressList").

#include "application/controller/BaseController.h"

namespace dorvane {

class SelectAcceptExpressListController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
