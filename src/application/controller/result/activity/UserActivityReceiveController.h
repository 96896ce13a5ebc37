#pragma once
// "finishActive": a claim of an activity: a login pack (1, the day), the first-recharge gift
// (3, -1), a level pack (4, the level) or a drink (5, -1). What it grants comes in the update
// block; the caller's completion runs after a successful reply with data.

#include "application/controller/BaseController.h"

namespace dorvane {

class UserActivityReceiveController : public BaseController {
 public:
  static constexpr const char* kInterface = "finishActive";

  // Takes {activeId, num, complete: void()}.
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
