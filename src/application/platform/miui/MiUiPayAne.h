#pragma once
// The wrapper of the Xiaomi extension: one context on "com.tarnbrook.miuipay.mi" (empty context
// type), each operation one native call with its arguments in order, every status event passed
// on to `returnFun` (dropped while none is set). Switch and logout make no native call.

#include <functional>
#include <memory>
#include <string>

#include "application/platform/ChannelExtension.h"
#include "application/platform/miui/MiUiCommonEvent.h"

namespace dorvane {

class MiUiPayAne {
 public:
  using ReturnFun = ChannelExtension::ReturnFun;

  void setReturnFun(ReturnFun fn) { extension_.setReturnFun(std::move(fn)); }
  // On the native side the orientation flag comes first.
  void doSdkInit(const std::string& appid, const std::string& appkey, bool orientation = true, bool type = true,
                 bool mode = true);
  void doSdkLogin();
  void doSdkReLogin() {}
  void doSdkLogout() {}
  void doSdkPay(const std::string& cpOrderId, const std::string& cpUserInfo, int money, const std::string& balance,
                const std::string& gamerVip, const std::string& userLv, const std::string& partyName,
                const std::string& roleName, const std::string& roleId, const std::string& serverName);

 private:
  ChannelExtension extension_{MiUiCommonEvent::kExtensionId};
};

}  // namespace dorvane
