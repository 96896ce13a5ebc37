#pragma once
// The adapter of channel code 5 (iapppay) over its extension wrapper, created by the first
// purchase (the build signs in with the account form). Creating it sets the wrapper's callback,
// then sends the init. A login answer with an account goes to the "channelReg" verification; a
// refusal calls the login callback with false when one is set. The build settings (the
// notification address among them) are never shown or traced.

#include <string>

#include "application/platform/ChannelAdapter.h"
#include "application/platform/iapppay/IapppayAne.h"

namespace dorvane {

class IappPay : public ChannelAdapter {
 public:
  static constexpr int kCode = 5;

  struct Settings {
    std::string appid;
    std::string appkey;
    std::string notifyurl;
  };

  explicit IappPay(Settings settings);

  int code() const override { return kCode; }
  void doSdkLogin() override { doSdkLogin(true); }
  void doSdkLogin(bool isForce) { ane_.doSdkLogin(isForce); }
  void doSdkReLogin() override { ane_.doSdkReLogin(); }
  void doSdkLogout() override { ane_.doSdkLogout(); }
  // args: shopid (product number), price (cents), exorderno, cpprivateinfo.
  void doSdkPay(const nlohmann::json& args) override;

 private:
  void returnFun(const std::string& code, const std::string& level);

  Settings settings_;
  IapppayAne ane_;
};

}  // namespace dorvane
