#pragma once
// The adapter of channel code 3 (Xiaomi) over its extension wrapper. Creating it sets the
// wrapper's callback, then sends the init. A login answered "no" (or with a level that is no
// account object) calls the login callback with false; an account goes to the
// "xiaomiVerifySession" verification with the current callback. Xiaomi has no switch or logout
// here. The build settings are never shown or traced.

#include <string>

#include "application/platform/ChannelAdapter.h"
#include "application/platform/miui/MiUiPayAne.h"

namespace dorvane {

class MiuiPay : public ChannelAdapter {
 public:
  static constexpr int kCode = 3;

  struct Settings {
    std::string app_id;
    std::string app_key;
  };

  explicit MiuiPay(Settings settings);

  int code() const override { return kCode; }
  void doSdkLogin() override { ane_.doSdkLogin(); }
  void doSdkReLogin() override { ane_.doSdkReLogin(); }
  void doSdkLogout() override { ane_.doSdkLogout(); }
  // args: cpOrderId, cpUserInfo, money (whole yuan), balance, gamer_vip, user_lv, party_name,
  // role_name, roleid, server_name.
  void doSdkPay(const nlohmann::json& args) override;

 private:
  void returnFun(const std::string& code, const std::string& level);

  Settings settings_;
  MiUiPayAne ane_;
};

}  // namespace dorvane
