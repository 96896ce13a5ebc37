#pragma once
// The adapter of channel code 6 (DownJoy) over its extension wrapper. Creating it sets the
// wrapper's callback, then sends the init. A login answered "no" (or with no account object)
// calls the login callback with false; an account goes to the "downVerifySession"
// verification. A switch answered "ok" logs in again, "no" opens the login screen; an exit
// answered "ok" shows the game's exit prompt. The player data is reset by the settings screen's
// callback once the new account is verified. The build settings are never shown or traced.

#include <string>

#include "application/platform/ChannelAneAdapter.h"
#include "application/platform/downjoy/DownJoyAne.h"

namespace dorvane {

class DownJoyPay : public ChannelAneAdapter<DownJoyAne, 6> {
 public:
  struct Settings {
    std::string appid;
    std::string appkey;
    std::string merchantId;
    std::string serverSeqNum;
  };

  explicit DownJoyPay(Settings settings);

  void doSdkReLogin() override { ane_.doSdkReLogin(false); }
  // args: amount (cents, an integer), productName, order.
  void doSdkPay(const nlohmann::json& args) override;
  void doSdkResumeOrRause(bool active) override { ane_.doSdkResumeOrRause(active); }

 private:
  void returnFun(const std::string& code, const std::string& level) override;

  Settings settings_;
};

}  // namespace dorvane
