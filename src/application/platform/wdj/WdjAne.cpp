/*
 * Turns each operation into one extension call and returns without a result; answers arrive later
 * through the callback set with setReturnFun().
 */
#include "application/platform/wdj/WdjAne.h"

#include "application/platform/wdj/WdjCommonEvent.h"

namespace dorvane {

void WdjAne::doSdkInit(const std::string& appkeyId, const std::string& secretkey, const std::string& gameName) {
  extension_.call(WdjCommonEvent::WDJINIT, {appkeyId, secretkey, gameName});
}

// Login, switch and logout share one call name, and only the number 1, 2 or 3 tells them apart.
void WdjAne::doSdkLogin() { extension_.call(WdjCommonEvent::WDJLOGIN, {1}); }

void WdjAne::doSdkReLogin() { extension_.call(WdjCommonEvent::WDJLOGIN, {2}); }

void WdjAne::doSdkLogout() { extension_.call(WdjCommonEvent::WDJLOGIN, {3}); }

void WdjAne::doSdkPay(const std::string& goodsName, int amount, const std::string& order) {
  extension_.call(WdjCommonEvent::WDJPAY, {goodsName, amount, order});
}

}  // namespace dorvane
