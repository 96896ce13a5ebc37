#pragma once
// The "getPower" request. Collects the point of stamina a friend gave.

#include "application/controller/result/FriendPowerController.h"

namespace dorvane {

class UserGetPowerController : public FriendPowerController {
 public:
  static constexpr const char* kInterface = "getPower";
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
