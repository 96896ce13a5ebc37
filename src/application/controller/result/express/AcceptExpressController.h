#pragma once
// Takes a cart type on ("acceptExpress").

#include "application/controller/BaseController.h"

namespace dorvane {

class AcceptExpressController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
