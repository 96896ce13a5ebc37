#pragma once
// The wrapper of the Xiaomi extension: one context on "com.tarnbrook.miuipay.mi" (empty context
// type), each operation one native call with its arguments in order, every status event passed
// on to `returnFun` (dropped while none is set). Switch and logout make no native call.

#include <functional>
#include <memory>
#include <string>

#include "engine/native/ExtensionContext.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class MiUiPayAne {
 public:
  using ReturnFun = std::function<void(const std::string& code, const std::string& level)>;

  MiUiPayAne();
  ~MiUiPayAne();
  MiUiPayAne(const MiUiPayAne&) = delete;
  MiUiPayAne& operator=(const MiUiPayAne&) = delete;

  void setReturnFun(ReturnFun fn) { returnFun_ = std::move(fn); }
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
  void call(const char* function, std::vector<nlohmann::json> args);

  std::shared_ptr<engine::ExtensionContext> context_;
  engine::Connection status_;
  ReturnFun returnFun_;
};

}  // namespace dorvane
