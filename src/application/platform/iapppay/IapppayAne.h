#pragma once
// The wrapper of the iapppay extension: one context on "com.tarnbrook.iapppayane" (empty context
// type), each operation one native call with its arguments in order, every status event passed
// on to `returnFun` (dropped while none is set). Switch and logout make no native call.

#include <functional>
#include <memory>
#include <string>

#include "engine/native/ExtensionContext.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class IapppayAne {
 public:
  using ReturnFun = std::function<void(const std::string& code, const std::string& level)>;

  IapppayAne();
  ~IapppayAne();
  IapppayAne(const IapppayAne&) = delete;
  IapppayAne& operator=(const IapppayAne&) = delete;

  void setReturnFun(ReturnFun fn) { returnFun_ = std::move(fn); }
  void doSdkInit(const std::string& appid, const std::string& appkey, const std::string& notifyurl, bool isAcross);
  void doSdkLogin(bool isForce = true);
  void doSdkReLogin() {}
  void doSdkLogout() {}
  void doSdkPay(int shopid, int price, const std::string& exorderno, const std::string& cpprivateinfo);

 private:
  void call(const char* function, std::vector<nlohmann::json> args);

  std::shared_ptr<engine::ExtensionContext> context_;
  engine::Connection status_;
  ReturnFun returnFun_;
};

}  // namespace dorvane
