#pragma once
// The DownJoy login verification. The caller's token travels as "session"; no field "token" is
// sent. The login callback is called with true on success and with false on a refusal.
//
// data: "uid", "token", "type" and "loginFunc".

#include "application/controller/result/ChannelLoginController.h"

namespace dorvane {

class UserDownJoyLoginController : public ChannelLoginController {
 public:
  static constexpr const char* kInterface = "downVerifySession";

  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
