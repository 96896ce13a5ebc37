#include "application/platform/miui/MiUiPayAne.h"

#include "application/platform/miui/MiUiCommonEvent.h"
#include "engine/native/NativeBridge.h"

namespace dorvane {

MiUiPayAne::MiUiPayAne() {
  context_ = engine::NativeBridge::getInstance().createContext(MiUiCommonEvent::kExtensionId, "");
  if (context_)
    status_ = context_->statusSignal.add([this](const std::string& code, const std::string& level) {
      if (returnFun_) returnFun_(code, level);
    });
}

MiUiPayAne::~MiUiPayAne() {
  status_.disconnect();
  if (context_) context_->dispose();
}

void MiUiPayAne::call(const char* function, std::vector<nlohmann::json> args) {
  if (context_) context_->call(function, std::move(args));
}

void MiUiPayAne::doSdkInit(const std::string& appid, const std::string& appkey, bool orientation, bool type,
                           bool mode) {
  call(MiUiCommonEvent::MIUIINIT, {orientation, appid, appkey, type, mode});
}

void MiUiPayAne::doSdkLogin() { call(MiUiCommonEvent::MIUILOGIN, {}); }

void MiUiPayAne::doSdkPay(const std::string& cpOrderId, const std::string& cpUserInfo, int money,
                          const std::string& balance, const std::string& gamerVip, const std::string& userLv,
                          const std::string& partyName, const std::string& roleName, const std::string& roleId,
                          const std::string& serverName) {
  call(MiUiCommonEvent::MIUIPAY,
       {cpOrderId, cpUserInfo, money, balance, gamerVip, userLv, partyName, roleName, roleId, serverName});
}

}  // namespace dorvane
