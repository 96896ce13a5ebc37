/*
 * Drives the Snail channel through its extension object. Status events come in through status(): a
 * login result of 0 leads to loggedIn(), which fetches the account with two more calls and sends
 * it to verification, and other login results are failures. Events with another code, such as
 * those of the init and payment, are traced and go no further.
 */
#include "application/platform/snail/SnailPay.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/LoaderProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

using json = nlohmann::json;

SnailPay::SnailPay(Settings settings) : settings_(std::move(settings)) {
  // Events that arrive while no function is set are dropped, so this comes before the init.
  extension_.setReturnFun([this](const std::string& code, const std::string& level) { status(code, level); });
  doSdkInit(settings_.app_id, settings_.app_key);
}

void SnailPay::doSdkInit(int appid, const std::string& appkey) {
  extension_.call("initSnailSDK", {appid, appkey});
  extension_.call("snailSetScreenOrientation", {0});
}

void SnailPay::doSdkLogin() { extension_.call("snailLogin"); }

void SnailPay::doSdkReLogin() {
  extension_.call("snailLogout");
  openLogin();
}

void SnailPay::doSdkLogout() { extension_.call("snailLogout"); }

void SnailPay::doSdkPay(const json& args) {
  // Five entries are needed, since args[4] is read without a further check.
  if (!args.is_array() || args.size() < 5) return;
  // A price that is not a JSON number, such as a quoted "6", is sent as 0.
  const double price = args[3].is_number() ? args[3].get<double>() : 0.0;
  extension_.call("snailUniPay", {engine::asString(args[0]), engine::asString(args[1]), engine::asString(args[2]),
                                  price, engine::asString(args[4])});
}

void SnailPay::status(const std::string& code, const std::string& level) {
  const std::optional<json> number = engine::parseJson(level);
  // "0" and "-1" are whole; "0.0" and plain words are not, so as login results they count as
  // failures.
  const bool whole = number && number->is_number_integer();
  // Levels are result numbers; anything else is not written out, since it is not known to be.
  std::fprintf(stderr, "[snail] %s %s\n", code.c_str(), whole ? level.c_str() : "(not a number)");
  if (code != "Snail_loginFunction") return;
  // `whole` is tested first, because `number` may be empty when the level does not parse.
  if (whole && number->get<long long>() == 0)
    loggedIn();
  else
    loginFailed();
}

void SnailPay::loggedIn() {
  // The login event carries just a result number, so the account is read from the return values of
  // these calls.
  const std::string uin = engine::asString(extension_.call("snailGetLoginUin"));
  const std::string session = engine::asString(extension_.call("snailGetSessionId"));
  // Half an account is not sent to verification; the player gets the failed-login callback
  // instead.
  if (uin.empty() || session.empty()) {
    std::fprintf(stderr, "[snail] a login without an account; taken as a failed login\n");
    loginFailed();
    return;
  }
  GameConfig& config = GameConfig::getInstance();
  if (!config.tid.empty()) AppModelList::getInstance().cdataModel().bowOut();
  // The login callback goes along, so a refused verification asks the player again instead of
  // leaving the login screen without a way on.
  LoaderProxy::getInstance().sendSnailLogin(Payload()
                                                .with("uid", uin)
                                                .with("session", session)
                                                .with("type", config.loginType)
                                                .withAny("loginFunc", std::function<void(bool)>(loginFunc())));
}

}  // namespace dorvane
