#pragma once
// The adapter of channel code 3 (Xiaomi) over its extension wrapper. Creating it sets the
// wrapper's callback, then sends the init. A login answered "no" (or with a level that is no
// account object) calls the login callback with false; an account goes to the
// "xiaomiVerifySession" verification with the current callback. Xiaomi has no switch or logout
// here. The build settings are never shown or traced.

#include <string>

#include "application/platform/ChannelAneAdapter.h"
#include "application/platform/miui/MiUiPayAne.h"

namespace dorvane {

class MiuiPay : public ChannelAneAdapter<MiUiPayAne, 3> {
 public:
  struct Settings {
    std::string app_id;
    std::string app_key;
  };

  explicit MiuiPay(Settings settings);

  // args: cpOrderId, cpUserInfo, money (whole yuan), balance, gamer_vip, user_lv, party_name,
  // role_name, roleid, server_name.
  void doSdkPay(const nlohmann::json& args) override;

 private:
  void returnFun(const std::string& code, const std::string& level) override;

  Settings settings_;
};

}  // namespace dorvane
