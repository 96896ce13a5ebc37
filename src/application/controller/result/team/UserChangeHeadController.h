#pragma once
// "updateIcon": changes the player's head icon. The new icon arrives in the update block; a
// refusal is dropped without a prompt (the chooser has closed already).

#include "application/controller/BaseController.h"

namespace dorvane {

class UserChangeHeadController : public BaseController {
 public:
  static constexpr const char* kInterface = "updateIcon";

  // {icon}: the image id of the chosen head.
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
