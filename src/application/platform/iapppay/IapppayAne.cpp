/*
 * Passes init, login and payment to the iapppay extension as positional argument lists. Login and
 * payment share one call name, so the number of arguments is what tells them apart: one for a
 * login, four for a payment.
 */
#include "application/platform/iapppay/IapppayAne.h"

#include "application/platform/iapppay/IapppayCommoneName.h"

namespace dorvane {

void IapppayAne::doSdkInit(const std::string& appid, const std::string& appkey, const std::string& notifyurl,
                           bool isAcross) {
  extension_.call(IapppayCommoneName::IAPPINIT, {appid, appkey, notifyurl, isAcross});
}

void IapppayAne::doSdkLogin(bool isForce) { extension_.call(IapppayCommoneName::IAPPLOGIN, {isForce}); }

void IapppayAne::doSdkPay(int shopid, int price, const std::string& exorderno, const std::string& cpprivateinfo) {
  extension_.call(IapppayCommoneName::IAPPLOGIN, {shopid, price, exorderno, cpprivateinfo});
}

}  // namespace dorvane
