#pragma once
// The iapppay login verification, on the interface Wandoujia uses too. The login callback is called
// with true on success and with false on a refusal.
//
// data: "openId", "type" and "loginFunc" (its adapter holds none).

#include "application/controller/result/ChannelLoginController.h"

namespace dorvane {

class UserIapppayLoginController : public ChannelLoginController {
 public:
  static constexpr const char* kInterface = "channelReg";

  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
