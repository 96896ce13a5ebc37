#include "application/platform/wdj/WdjAne.h"

#include "application/platform/wdj/WdjCommonEvent.h"
#include "engine/native/NativeBridge.h"

namespace dorvane {

WdjAne::WdjAne() {
  context_ = engine::NativeBridge::getInstance().createContext(WdjCommonEvent::kExtensionId, "");
  if (context_)
    status_ = context_->statusSignal.add([this](const std::string& code, const std::string& level) {
      if (returnFun_) returnFun_(code, level);
    });
}

WdjAne::~WdjAne() {
  status_.disconnect();
  if (context_) context_->dispose();
}

void WdjAne::call(const char* function, std::vector<nlohmann::json> args) {
  if (context_) context_->call(function, std::move(args));
}

void WdjAne::doSdkInit(const std::string& appkeyId, const std::string& secretkey, const std::string& gameName) {
  call(WdjCommonEvent::WDJINIT, {appkeyId, secretkey, gameName});
}

void WdjAne::doSdkLogin() { call(WdjCommonEvent::WDJLOGIN, {1}); }

void WdjAne::doSdkReLogin() { call(WdjCommonEvent::WDJLOGIN, {2}); }

void WdjAne::doSdkLogout() { call(WdjCommonEvent::WDJLOGIN, {3}); }

void WdjAne::doSdkPay(const std::string& goodsName, int amount, const std::string& order) {
  call(WdjCommonEvent::WDJPAY, {goodsName, amount, order});
}

}  // namespace dorvane
