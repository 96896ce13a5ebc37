#pragma once
// The wrapper of the DownJoy extension: one context on "com.tarnbrook.downjoypay" (empty context
// type), each operation one native call with its arguments in order, every status event passed
// on to `returnFun` (dropped while none is set).

#include <functional>
#include <memory>
#include <string>

#include "engine/native/ExtensionContext.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class DownJoyAne {
 public:
  using ReturnFun = std::function<void(const std::string& code, const std::string& level)>;

  DownJoyAne();
  ~DownJoyAne();
  DownJoyAne(const DownJoyAne&) = delete;
  DownJoyAne& operator=(const DownJoyAne&) = delete;

  void setReturnFun(ReturnFun fn) { returnFun_ = std::move(fn); }
  void doSdkInit(const std::string& merchantId, const std::string& appid, const std::string& serverSeqNum,
                 const std::string& appkey, bool flag, int location);
  void doSdkLogin();
  void doSdkReLogin(bool flag = true);
  void doSdkLogout();
  void doSdkPay(int amount, const std::string& productName, const std::string& order);
  void doSdkResumeOrRause(bool resume);

 private:
  void call(const char* function, std::vector<nlohmann::json> args);

  std::shared_ptr<engine::ExtensionContext> context_;
  engine::Connection status_;
  ReturnFun returnFun_;
};

}  // namespace dorvane
