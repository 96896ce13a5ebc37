#pragma once
// The "sendAddFriendMessage" request. Accepts (flag 1) or refuses (flag 0) an application; the application then leaves its list.

#include <functional>

#include "application/controller/BaseController.h"

namespace dorvane {

class UserAddOrDeleteFriendController : public BaseController {
 public:
  static constexpr const char* kInterface = "sendAddFriendMessage";
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
