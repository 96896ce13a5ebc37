#pragma once
// "moneyChange": one prayer to the god of wealth. The reply's "current" is the prayer count after
// it; the silver gained is the reply's silver minus the silver held when the request started.

#include "application/controller/BaseController.h"

namespace dorvane {

class UserGetWealthController : public BaseController {
 public:
  static constexpr const char* kInterface = "moneyChange";

  // Takes {returnFun: void(int current, long long gained)}.
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
