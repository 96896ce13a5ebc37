#pragma once
// "getCheckLogin": claims the sign-in reward of one login day.

#include "application/controller/BaseController.h"

namespace dorvane {

class UserGetSigninController : public BaseController {
 public:
  static constexpr const char* kInterface = "getCheckLogin";

  // Takes {dayNum, returnFun: void()}; on success the day is claimed, then returnFun runs.
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
