#pragma once
// The "getFriends" request. One page of the player's friends: the count, the page count and the page's friends.

#include <functional>

#include "application/controller/BaseController.h"

namespace dorvane {

class UserGetFriendController : public BaseController {
 public:
  static constexpr const char* kInterface = "getFriends";
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
