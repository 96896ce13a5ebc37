#pragma once
// The 91 login verification (no adapter of this build reports a 91 login). The login callback is
// called with true on success and with false on a refusal.
//
// data: "uid", "session", "type" and "loginFunc".

#include "application/controller/result/ChannelLoginController.h"

namespace dorvane {

class UserNineLoginController : public ChannelLoginController {
 public:
  static constexpr const char* kInterface = "baidu91VerifySession";

  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
