#pragma once
// The "givePower" request. Gives a friend one point of stamina.

#include <functional>

#include "application/controller/BaseController.h"

namespace dorvane {

class UserGivePowerrController : public BaseController {
 public:
  static constexpr const char* kInterface = "givePower";
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
