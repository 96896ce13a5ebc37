#pragma once
// The wrapper of the iapppay extension: one context on "com.tarnbrook.iapppayane" (empty context
// type), each operation one native call with its arguments in order, every status event passed
// on to `returnFun` (dropped while none is set). Switch and logout make no native call.

#include <functional>
#include <memory>
#include <string>

#include "application/platform/ChannelExtension.h"
#include "application/platform/iapppay/IapppayCommoneName.h"

namespace dorvane {

class IapppayAne {
 public:
  using ReturnFun = ChannelExtension::ReturnFun;

  void setReturnFun(ReturnFun fn) { extension_.setReturnFun(std::move(fn)); }
  void doSdkInit(const std::string& appid, const std::string& appkey, const std::string& notifyurl, bool isAcross);
  void doSdkLogin(bool isForce = true);
  void doSdkReLogin() {}
  void doSdkLogout() {}
  void doSdkPay(int shopid, int price, const std::string& exorderno, const std::string& cpprivateinfo);

 private:
  ChannelExtension extension_{IapppayCommoneName::kExtensionId};
};

}  // namespace dorvane
