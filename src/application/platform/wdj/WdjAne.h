#pragma once
// The wrapper of the Wandoujia extension: one context on "com.tarnbrook.wdjpay" (empty context
// type), each operation one native call with its arguments in order, and every status event
// passed on as (code, level) to `returnFun`; with no callback set an event is dropped. Without
// the extension on the device every call does nothing.

#include <functional>
#include <memory>
#include <string>

#include "engine/native/ExtensionContext.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class WdjAne {
 public:
  using ReturnFun = std::function<void(const std::string& code, const std::string& level)>;

  WdjAne();
  ~WdjAne();
  WdjAne(const WdjAne&) = delete;
  WdjAne& operator=(const WdjAne&) = delete;

  void setReturnFun(ReturnFun fn) { returnFun_ = std::move(fn); }
  void doSdkInit(const std::string& appkeyId, const std::string& secretkey, const std::string& gameName);
  void doSdkLogin();
  void doSdkReLogin();
  void doSdkLogout();
  void doSdkPay(const std::string& goodsName, int amount, const std::string& order);

 private:
  void call(const char* function, std::vector<nlohmann::json> args);

  std::shared_ptr<engine::ExtensionContext> context_;
  engine::Connection status_;
  ReturnFun returnFun_;
};

}  // namespace dorvane
