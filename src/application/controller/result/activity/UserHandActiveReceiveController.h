#pragma once
// "getHandActive": one practice of the martial training. The ids in "awardItem" float as won; a
// refusal shows its error text (even an id of 1000 or less, which would otherwise ask for a new
// login) and the caller's completion runs either way, so a refused practice counts as done.

#include "application/controller/BaseController.h"

namespace dorvane {

class UserHandActiveReceiveController : public BaseController {
 public:
  static constexpr const char* kInterface = "getHandActive";

  // Takes {activeId, num, complete: void()}.
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
