#pragma once
// The UC login verification. The key takes the channel code before the server id, unlike the body's
// order. The login callback is not called on success, and called with no argument on a refusal.
//
// data: "session", "serverid", "type" and "loginFunc".

#include "application/controller/result/ChannelLoginController.h"

namespace dorvane {

class UserUcLoginController : public ChannelLoginController {
 public:
  static constexpr const char* kInterface = "ucVerifySession";

  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
