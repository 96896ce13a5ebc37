#pragma once
// "useActiveCode": a gift code as the player typed it. The prize goes to the award centre; the
// caller's completion runs on every successful reply, with or without data.

#include "application/controller/BaseController.h"

namespace dorvane {

class UserCDKActiveReceiveController : public BaseController {
 public:
  static constexpr const char* kInterface = "useActiveCode";

  // Takes {code, complete: void()}.
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
