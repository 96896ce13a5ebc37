#pragma once
// "buyFund" with flag 0: fetches the growth-fund state; the state itself arrives in the reply's
// update block, then the fund screen opens (or the caller's completeFun runs).

#include "application/controller/BaseController.h"

namespace dorvane {

class UserFundController : public BaseController {
 public:
  static constexpr const char* kInterface = "buyFund";

  // Takes {flag, completeFun: void()}.
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
