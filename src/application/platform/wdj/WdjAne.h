#pragma once
// The wrapper of the Wandoujia extension: one context on "com.tarnbrook.wdjpay" (empty context
// type), each operation one native call with its arguments in order, and every status event
// passed on as (code, level) to `returnFun`; with no callback set an event is dropped. Without
// the extension on the device every call does nothing.

#include <functional>
#include <memory>
#include <string>

#include "application/platform/ChannelExtension.h"
#include "application/platform/wdj/WdjCommonEvent.h"

namespace dorvane {

class WdjAne {
 public:
  using ReturnFun = ChannelExtension::ReturnFun;

  void setReturnFun(ReturnFun fn) { extension_.setReturnFun(std::move(fn)); }
  void doSdkInit(const std::string& appkeyId, const std::string& secretkey, const std::string& gameName);
  void doSdkLogin();
  void doSdkReLogin();
  void doSdkLogout();
  void doSdkPay(const std::string& goodsName, int amount, const std::string& order);

 private:
  ChannelExtension extension_{WdjCommonEvent::kExtensionId};
};

}  // namespace dorvane
