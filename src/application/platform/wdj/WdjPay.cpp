/*
 * Sends the init and payments through the wrapper and handles login answers in returnFun(). Other
 * status codes are ignored there, so payment results change nothing here.
 */
#include "application/platform/wdj/WdjPay.h"

#include <cmath>
#include <cstdio>

#include "application/model/LoaderProxy.h"
#include "application/platform/wdj/WdjCommonEvent.h"
#include "engine/data/Json.h"

namespace dorvane {

WdjPay::WdjPay(Settings settings) : settings_(std::move(settings)) {
  ane_.doSdkInit(settings_.appkey_id, settings_.secretkey, settings_.game_name);
}

void WdjPay::doSdkPay(const nlohmann::json& args) {
  if (!args.is_array() || args.size() < 3) return;
  const double money = args[1].is_number() ? args[1].get<double>() : 0.0;
  // Rounding matters because a price may have no exact binary form: 0.29 * 100 gives slightly less
  // than 29, which a plain cast would cut to 28, while llround gives 29.
  ane_.doSdkPay(engine::asString(args[0]), static_cast<int>(std::llround(money * moneyNum)), engine::asString(args[2]));
}

void WdjPay::returnFun(const std::string& code, const std::string& level) {
  if (code != WdjCommonEvent::WDJLOGIN) return;
  if (level == "no") {
    loginFailed();
    return;
  }
  std::optional<nlohmann::json> account = engine::parseJson(level);
  // Text that does not parse, JSON that is not an object and a missing uid all end as an empty
  // string, so one check below covers them.
  const std::string uid = account && account->is_object() ? engine::readString(*account, "uid") : std::string();
  if (uid.empty()) {
    std::fprintf(stderr, "[wdj] a login answer without an account; taken as a failed login\n");
    loginFailed();
    return;
  }
  LoaderProxy::getInstance().sendWdjLogin(Payload()
                                              .with("openId", uid)
                                              .with("type", kCode)
                                              .withAny("loginFunc", std::function<void(bool)>(loginFunc())));
}

}  // namespace dorvane
