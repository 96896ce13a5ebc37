/*
 * Hands init, login and payment to the Xiaomi extension, one native call each, with values matched
 * by position.
 */
#include "application/platform/miui/MiUiPayAne.h"

#include "application/platform/miui/MiUiCommonEvent.h"

namespace dorvane {

void MiUiPayAne::doSdkInit(const std::string& appid, const std::string& appkey, bool orientation, bool type,
                           bool mode) {
  // The native order differs from the parameter order: orientation moves to the front, so ("a",
  // "k", true, false, false) is sent as true, "a", "k", false, false. Three of the values are
  // bools, so a swap would still compile.
  extension_.call(MiUiCommonEvent::MIUIINIT, {orientation, appid, appkey, type, mode});
}

void MiUiPayAne::doSdkLogin() { extension_.call(MiUiCommonEvent::MIUILOGIN, {}); }

void MiUiPayAne::doSdkPay(const std::string& cpOrderId, const std::string& cpUserInfo, int money,
                          const std::string& balance, const std::string& gamerVip, const std::string& userLv,
                          const std::string& partyName, const std::string& roleName, const std::string& roleId,
                          const std::string& serverName) {
  // The ten values keep the parameter order; money is the one integer among strings.
  extension_.call(MiUiCommonEvent::MIUIPAY,
       {cpOrderId, cpUserInfo, money, balance, gamerVip, userLv, partyName, roleName, roleId, serverName});
}

}  // namespace dorvane
