#pragma once
// The "getApplications" request. The friend applications other players sent to the player.

#include <functional>

#include "application/controller/BaseController.h"

namespace dorvane {

class UserGetApplyFriendController : public BaseController {
 public:
  static constexpr const char* kInterface = "getApplications";
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
