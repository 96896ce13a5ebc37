#pragma once
// The "findFriend" request. Finds players by name; the candidates become the players found.

#include <functional>

#include "application/controller/BaseController.h"

namespace dorvane {

class UserGetAddFriendListController : public BaseController {
 public:
  static constexpr const char* kInterface = "findFriend";
  static constexpr const char* kNoPlayerText = "游戏里没有该玩家!";

  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
