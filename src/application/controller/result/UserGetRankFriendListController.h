#pragma once
// The "randFriend" request. A random batch of players to befriend, latest login first.

#include <functional>

#include "application/controller/BaseController.h"

namespace dorvane {

class UserGetRankFriendListController : public BaseController {
 public:
  static constexpr const char* kInterface = "randFriend";
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
