#pragma once
// The "sendApplicationMessage" request. Sends a friend application to a candidate, who then leaves the candidates.

#include <functional>

#include "application/controller/BaseController.h"

namespace dorvane {

class UserAddFriendController : public BaseController {
 public:
  static constexpr const char* kInterface = "sendApplicationMessage";
  static constexpr const char* kSentText = "好友申请发送成功!";

  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
