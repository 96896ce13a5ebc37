/*
 * Connects the DownJoy wrapper to the game's login flow. The constructor sends the init, and
 * returnFun() then sorts status events by code: login answers go to verification or to
 * loginFailed(), switch answers to a new login or the login screen, and a confirmed exit to the
 * exit prompt. Payment events match no branch and are ignored.
 */
#include "application/platform/downjoy/DownJoyPay.h"

#include <cmath>
#include <cstdio>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/LoaderProxy.h"
#include "application/platform/downjoy/DownJoyCommonEvent.h"
#include "application/utils/ExitAlert.h"
#include "engine/data/Json.h"

namespace dorvane {

using json = nlohmann::json;

DownJoyPay::DownJoyPay(Settings settings) : settings_(std::move(settings)) {
  // The wrapper takes merchantId first, unlike the order of the fields in Settings; all four are
  // strings, so the compiler would not notice a swap.
  ane_.doSdkInit(settings_.merchantId, settings_.appid, settings_.serverSeqNum, settings_.appkey, true,
                 DownJoyCommonEvent::LOCATION_RIGHT_TOP);
}

void DownJoyPay::doSdkPay(const json& args) {
  if (!args.is_array() || args.size() < 3) return;
  // Rounded before the cast to int, so 1999.6 becomes 2000; a value that is no number becomes 0.
  const long long amount = args[0].is_number() ? std::llround(args[0].get<double>()) : 0;
  ane_.doSdkPay(static_cast<int>(amount), engine::asString(args[1]), engine::asString(args[2]));
}

void DownJoyPay::returnFun(const std::string& code, const std::string& level) {
  if (code == DownJoyCommonEvent::DOWNJOYLOGIN) {
    // The refusal is the bare word "no", not JSON, so it is tested before parsing.
    if (level == "no") {
      loginFailed();
      return;
    }
    std::optional<json> account = engine::parseJson(level);
    // Both pointers point into account, which must stay alive and unchanged until the payload is
    // built.
    const json* member = account && account->is_object() ? engine::findKey(*account, "memberId") : nullptr;
    const json* token = account && account->is_object() ? engine::findKey(*account, "token") : nullptr;
    if (!member || !token) {
      std::fprintf(stderr, "[downjoy] a login answer without an account; taken as a failed login\n");
      loginFailed();
      return;
    }
    LoaderProxy::getInstance().sendDownJoyLogin(Payload()
                                                    .with("uid", *member)
                                                    .with("token", *token)
                                                    .with("type", GameConfig::getInstance().loginType)
                                                    .withAny("loginFunc", std::function<void(bool)>(loginFunc())));
  } else if (code == DownJoyCommonEvent::DOWNJOYSWITCH) {
    if (level == "ok")
      doSdkLogin();
    else if (level == "no")
      openLogin();
  } else if (code == DownJoyCommonEvent::DownJoyExit && level == "ok") {
    ExitAlert::getInstance().show();
  }
}

}  // namespace dorvane
