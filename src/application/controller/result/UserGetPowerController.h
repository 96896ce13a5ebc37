#pragma once
// The "getPower" request. Collects the point of stamina a friend gave.

#include <functional>

#include "application/controller/BaseController.h"

namespace dorvane {

class UserGetPowerController : public BaseController {
 public:
  static constexpr const char* kInterface = "getPower";
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
