#pragma once
// The wrapper of the DownJoy extension: one context on "com.tarnbrook.downjoypay" (empty context
// type), each operation one native call with its arguments in order, every status event passed
// on to `returnFun` (dropped while none is set).

#include <functional>
#include <memory>
#include <string>

#include "application/platform/ChannelExtension.h"
#include "application/platform/downjoy/DownJoyCommonEvent.h"

namespace dorvane {

class DownJoyAne {
 public:
  using ReturnFun = ChannelExtension::ReturnFun;

  void setReturnFun(ReturnFun fn) { extension_.setReturnFun(std::move(fn)); }
  void doSdkInit(const std::string& merchantId, const std::string& appid, const std::string& serverSeqNum,
                 const std::string& appkey, bool flag, int location);
  void doSdkLogin();
  void doSdkReLogin(bool flag = true);
  void doSdkLogout();
  void doSdkPay(int amount, const std::string& productName, const std::string& order);
  void doSdkResumeOrRause(bool resume);

 private:
  ChannelExtension extension_{DownJoyCommonEvent::kExtensionId};
};

}  // namespace dorvane
