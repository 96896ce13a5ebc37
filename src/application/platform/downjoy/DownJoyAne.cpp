/*
 * Forwards each operation to the DownJoy extension as one call whose arguments are matched by
 * position. Login, account switch and logout share the name "DownJoyLogin" and differ in the first
 * argument: 1, 2 or 3. Results arrive later through the callback set with setReturnFun, not as
 * return values.
 */
#include "application/platform/downjoy/DownJoyAne.h"

#include "application/platform/downjoy/DownJoyCommonEvent.h"

namespace dorvane {

void DownJoyAne::doSdkInit(const std::string& merchantId, const std::string& appid, const std::string& serverSeqNum,
                           const std::string& appkey, bool flag, int location) {
  extension_.call(DownJoyCommonEvent::DOWNJOYINIT, {merchantId, appid, serverSeqNum, appkey, flag, location});
}

void DownJoyAne::doSdkLogin() { extension_.call(DownJoyCommonEvent::DOWNJOYLOGIN, {1}); }

// Mode 2 alone carries a second argument. The default flag is true, but DownJoyPay passes false.
void DownJoyAne::doSdkReLogin(bool flag) { extension_.call(DownJoyCommonEvent::DOWNJOYLOGIN, {2, flag}); }

void DownJoyAne::doSdkLogout() { extension_.call(DownJoyCommonEvent::DOWNJOYLOGIN, {3}); }

void DownJoyAne::doSdkPay(int amount, const std::string& productName, const std::string& order) {
  extension_.call(DownJoyCommonEvent::DOWNJOYPAY, {amount, productName, order});
}

void DownJoyAne::doSdkResumeOrRause(bool resume) { extension_.call(DownJoyCommonEvent::DOWNJOYRESUMEORRAUSE, {resume}); }

}  // namespace dorvane
