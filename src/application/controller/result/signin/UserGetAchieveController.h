#pragma once
// "getAchievements": the player's achievements, kept in the achievement proxy.

#include "application/controller/BaseController.h"

namespace dorvane {

class UserGetAchieveController : public BaseController {
 public:
  static constexpr const char* kInterface = "getAchievements";

  // Takes nothing of its own.
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
