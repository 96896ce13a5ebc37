#pragma once
// The map state at the first entry to the story map after login: the opened maps and the stars arrive in the update block.

#include "application/controller/BaseController.h"

namespace dorvane {

class UserTollgateController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
