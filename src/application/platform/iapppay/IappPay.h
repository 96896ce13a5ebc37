#pragma once
// The adapter of channel code 5 (iapppay) over its extension wrapper, created by the first
// purchase (the build signs in with the account form). Creating it sets the wrapper's callback,
// then sends the init. A login answer with an account goes to the "channelReg" verification; a
// refusal calls the login callback with false when one is set. The build settings (the
// notification address among them) are never shown or traced.

#include <string>

#include "application/platform/ChannelAneAdapter.h"
#include "application/platform/iapppay/IapppayAne.h"

namespace dorvane {

class IappPay : public ChannelAneAdapter<IapppayAne, 5> {
 public:
  struct Settings {
    std::string appid;
    std::string appkey;
    std::string notifyurl;
  };

  explicit IappPay(Settings settings);

  // The plain login is the forced one.
  using ChannelAneAdapter::doSdkLogin;
  void doSdkLogin(bool isForce) { ane_.doSdkLogin(isForce); }
  // args: shopid (product number), price (cents), exorderno, cpprivateinfo.
  void doSdkPay(const nlohmann::json& args) override;

 private:
  void returnFun(const std::string& code, const std::string& level) override;

  Settings settings_;
};

}  // namespace dorvane
