#pragma once
// The Xiaomi login verification. The login callback is called with true on success and with false
// on a refusal.
//
// data: "uid", "session", "type" and "loginFunc".

#include "application/controller/result/ChannelLoginController.h"

namespace dorvane {

class UserMiuiLoginController : public ChannelLoginController {
 public:
  static constexpr const char* kInterface = "xiaomiVerifySession";

  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
