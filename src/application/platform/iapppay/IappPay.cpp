/*
 * Sends the iapppay init on creation, forwards purchases and turns login events into a
 * verification request. returnFun() handles the "IappLogin" code alone; a refusal or an answer
 * without uid ends in loginFailed(), and a uid goes to LoaderProxy with the login callback.
 */
#include "application/platform/iapppay/IappPay.h"

#include <cmath>
#include <cstdio>

#include "application/GameConfig.h"
#include "application/model/LoaderProxy.h"
#include "application/platform/iapppay/IapppayCommoneName.h"
#include "engine/data/Json.h"

namespace dorvane {

using json = nlohmann::json;

IappPay::IappPay(Settings settings) : settings_(std::move(settings)) {
  ane_.doSdkInit(settings_.appid, settings_.appkey, settings_.notifyurl, false);
}

void IappPay::doSdkPay(const json& args) {
  // All four values are read by position; a shorter list makes no native call.
  if (!args.is_array() || args.size() < 4) return;
  const int shopid = args[0].is_number() ? args[0].get<int>() : 0;
  // Rounds to the nearest whole price, so 599.6 becomes 600; a value that is no number becomes 0.
  const long long price = args[1].is_number() ? std::llround(args[1].get<double>()) : 0;
  ane_.doSdkPay(shopid, static_cast<int>(price), engine::asString(args[2]), engine::asString(args[3]));
}

void IappPay::returnFun(const std::string& code, const std::string& level) {
  if (code != IapppayCommoneName::IAPPLOGIN) return;
  if (level == "no") {
    loginFailed();
    return;
  }
  std::optional<json> account = engine::parseJson(level);
  // uid points into account, so account has to outlive the payload built below.
  const json* uid = account && account->is_object() ? engine::findKey(*account, "uid") : nullptr;
  if (!uid) {
    std::fprintf(stderr, "[iapppay] an answer without an account; ignored as a failed login\n");
    loginFailed();
    return;
  }
  LoaderProxy::getInstance().sendIapppayLogin(Payload()
                                                  .with("openId", *uid)
                                                  .with("type", GameConfig::getInstance().loginType)
                                                  .withAny("loginFunc", std::function<void(bool)>(loginFunc())));
}

}  // namespace dorvane
