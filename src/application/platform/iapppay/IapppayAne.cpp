#include "application/platform/iapppay/IapppayAne.h"

#include "application/platform/iapppay/IapppayCommoneName.h"
#include "engine/native/NativeBridge.h"

namespace dorvane {

IapppayAne::IapppayAne() {
  context_ = engine::NativeBridge::getInstance().createContext(IapppayCommoneName::kExtensionId, "");
  if (context_)
    status_ = context_->statusSignal.add([this](const std::string& code, const std::string& level) {
      if (returnFun_) returnFun_(code, level);
    });
}

IapppayAne::~IapppayAne() {
  status_.disconnect();
  if (context_) context_->dispose();
}

void IapppayAne::call(const char* function, std::vector<nlohmann::json> args) {
  if (context_) context_->call(function, std::move(args));
}

void IapppayAne::doSdkInit(const std::string& appid, const std::string& appkey, const std::string& notifyurl,
                           bool isAcross) {
  call(IapppayCommoneName::IAPPINIT, {appid, appkey, notifyurl, isAcross});
}

void IapppayAne::doSdkLogin(bool isForce) { call(IapppayCommoneName::IAPPLOGIN, {isForce}); }

void IapppayAne::doSdkPay(int shopid, int price, const std::string& exorderno, const std::string& cpprivateinfo) {
  call(IapppayCommoneName::IAPPLOGIN, {shopid, price, exorderno, cpprivateinfo});
}

}  // namespace dorvane
