#pragma once
// The "givePower" request. Gives a friend one point of stamina.

#include "application/controller/result/FriendPowerController.h"

namespace dorvane {

class UserGivePowerrController : public FriendPowerController {
 public:
  static constexpr const char* kInterface = "givePower";
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
