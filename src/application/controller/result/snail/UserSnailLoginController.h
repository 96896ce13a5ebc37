#pragma once
// The Snail login verification. The login callback is not called on success, and called with false
// on a refusal (the Snail adapter passes none, so a refusal shows nothing).
//
// data: "uid", "session", "type" (no "loginFunc" from its adapter).

#include "application/controller/result/ChannelLoginController.h"

namespace dorvane {

class UserSnailLoginController : public ChannelLoginController {
 public:
  static constexpr const char* kInterface = "snailVerifySession";

  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
