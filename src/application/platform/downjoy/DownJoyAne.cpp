#include "application/platform/downjoy/DownJoyAne.h"

#include "application/platform/downjoy/DownJoyCommonEvent.h"
#include "engine/native/NativeBridge.h"

namespace dorvane {

DownJoyAne::DownJoyAne() {
  context_ = engine::NativeBridge::getInstance().createContext(DownJoyCommonEvent::kExtensionId, "");
  if (context_)
    status_ = context_->statusSignal.add([this](const std::string& code, const std::string& level) {
      if (returnFun_) returnFun_(code, level);
    });
}

DownJoyAne::~DownJoyAne() {
  status_.disconnect();
  if (context_) context_->dispose();
}

void DownJoyAne::call(const char* function, std::vector<nlohmann::json> args) {
  if (context_) context_->call(function, std::move(args));
}

void DownJoyAne::doSdkInit(const std::string& merchantId, const std::string& appid, const std::string& serverSeqNum,
                           const std::string& appkey, bool flag, int location) {
  call(DownJoyCommonEvent::DOWNJOYINIT, {merchantId, appid, serverSeqNum, appkey, flag, location});
}

void DownJoyAne::doSdkLogin() { call(DownJoyCommonEvent::DOWNJOYLOGIN, {1}); }

void DownJoyAne::doSdkReLogin(bool flag) { call(DownJoyCommonEvent::DOWNJOYLOGIN, {2, flag}); }

void DownJoyAne::doSdkLogout() { call(DownJoyCommonEvent::DOWNJOYLOGIN, {3}); }

void DownJoyAne::doSdkPay(int amount, const std::string& productName, const std::string& order) {
  call(DownJoyCommonEvent::DOWNJOYPAY, {amount, productName, order});
}

void DownJoyAne::doSdkResumeOrRause(bool resume) { call(DownJoyCommonEvent::DOWNJOYRESUMEORRAUSE, {resume}); }

}  // namespace dorvane
