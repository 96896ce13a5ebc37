#pragma once
// The Wandoujia login verification. The login callback is called with true on success and with
// false on a refusal.
//
// data: "openId", "type" (2) and "loginFunc".

#include "application/controller/result/ChannelLoginController.h"

namespace dorvane {

class UserWdjLoginController : public ChannelLoginController {
 public:
  static constexpr const char* kInterface = "channelReg";

  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
