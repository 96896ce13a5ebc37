#pragma once
// The 37wan login verification. The login callback is not called on success, and called with no
// argument on a refusal.
//
// data: "uid", "session", "type" and "loginFunc".

#include "application/controller/result/ChannelLoginController.h"

namespace dorvane {

class UserWanLoginController : public ChannelLoginController {
 public:
  static constexpr const char* kInterface = "wanVerifySession";

  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
