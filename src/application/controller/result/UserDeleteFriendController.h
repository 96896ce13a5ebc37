#pragma once
// The "delFriend" request. Deletes a friend; the friends screen is then built afresh.

#include <functional>

#include "application/controller/BaseController.h"

namespace dorvane {

class UserDeleteFriendController : public BaseController {
 public:
  static constexpr const char* kInterface = "delFriend";
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
