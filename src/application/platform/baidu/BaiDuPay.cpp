/*
 * Turns adapter calls into native calls on the Baidu extension and its status events into login
 * steps. Answers come back through status(), which reads the JSON text in level and either hands
 * an account to verify(), opens the login screen or ignores the event. verify() passes the account
 * to LoaderProxy together with a callback that opens the login screen. Payment is one-way here: no
 * payment status is handled.
 */
#include "application/platform/baidu/BaiDuPay.h"

#include <cmath>
#include <cstdio>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/LoaderProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

using json = nlohmann::json;

namespace {

constexpr int kLoggedIn = 1021;
constexpr int kLoginClosed = 1106;
constexpr int kLoginFailed = 1004;
constexpr int kSwitched = 2005;

// Rounds to the nearest whole number, halves away from zero: 12.5 gives 13. Anything that is not a
// number gives 0.
int wholeNumber(const json& v) { return v.is_number() ? static_cast<int>(std::llround(v.get<double>())) : 0; }

}  // namespace

BaiDuPay::BaiDuPay(Settings settings) : settings_(std::move(settings)) {
  // The callback is set before the init goes out, so an event raised during the init already has a
  // receiver. It holds a bare this, which ties it to the adapter's lifetime.
  extension_.setReturnFun([this](const std::string& code, const std::string& level) { status(code, level); });
  // Reads settings_, because the parameter has been moved from by now.
  doSdkInit(settings_.app_id, settings_.app_key, 1);
}

void BaiDuPay::doSdkInit(const std::string& appid, const std::string& appkey, int orientation) {
  extension_.call("DKSdkInit", {appid, appkey, orientation});
}

void BaiDuPay::doSdkLogin() { extension_.call("DKLogin"); }

void BaiDuPay::doSdkReLogin() {
  // The login screen opens right after the logout call, without waiting for a status event.
  extension_.call("DKLogout");
  openLogin();
}

void BaiDuPay::doSdkLogout() { extension_.call("DKLogout"); }

void BaiDuPay::doSdkPay(const json& args) {
  // The five arguments are read by position, so a shorter list is dropped before any native call.
  if (!args.is_array() || args.size() < 5) return;
  extension_.call("DKUnitPay", {wholeNumber(args[0]), wholeNumber(args[1]), engine::asString(args[2]),
                                engine::asString(args[3]), engine::asString(args[4])});
}

void BaiDuPay::doSdkDKReleaseResourceFunction() { extension_.call("DKReleaseResourceFunction"); }

void BaiDuPay::status(const std::string& code, const std::string& level) {
  const bool login = code == "LoginCallBack" || code == "LogSupCallBack";
  // Other codes, such as "PayCallBack", end here before their text is parsed.
  if (!login && code != "SusWinCallBack") return;
  std::optional<json> answer = engine::parseJson(level);
  if (!answer || !answer->is_object()) {
    std::fprintf(stderr, "[baidu] a %s answer that is no object; taken as a failed login\n", code.c_str());
    if (login) openLogin();
    return;
  }
  // A missing state_code reads as 0, which matches none of the known states.
  const int state = engine::readInt(*answer, "state_code", 0);
  if (code == "SusWinCallBack") {
    if (state != kSwitched) return;
    // The player left the account in Baidu's pages: nothing of it may stay for the next one.
    AppModelList::getInstance().cdataModel().bowOut();
    openLogin();
  } else if (state == kLoggedIn) {
    // Tested before the failures, so 1021 under either login code leads to verification. For any
    // other state the code matters: 0 under "LogSupCallBack" opens the login screen, while 0 under
    // "LoginCallBack" does nothing.
    verify(*answer);
  } else if (code == "LogSupCallBack" || state == kLoginClosed || state == kLoginFailed) {
    openLogin();
  }
}

void BaiDuPay::verify(const json& account) {
  // Both keys are checked first because at() throws on a missing one.
  if (!engine::hasKey(account, "user_id") || !engine::hasKey(account, "user_sessionid")) {
    std::fprintf(stderr, "[baidu] a login answer without an account; taken as a failed login\n");
    openLogin();
    return;
  }
  LoaderProxy::getInstance().sendBaiDuLogin(Payload()
                                                .with("uid", account.at("user_id"))
                                                .with("session", account.at("user_sessionid"))
                                                .with("type", GameConfig::getInstance().loginType)
                                                .withAny("loginFunc", std::function<void()>([] { openLogin(); })));
}

}  // namespace dorvane
