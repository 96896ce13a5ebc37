#pragma once
// "getFund": claims one growth-fund row; type is the row's id minus one.

#include "application/controller/BaseController.h"

namespace dorvane {

class UserGetFundController : public BaseController {
 public:
  static constexpr const char* kInterface = "getFund";

  // Takes {type, returnFun: void()}; returnFun runs after a successful reply.
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
