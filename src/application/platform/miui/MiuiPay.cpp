/*
 * Drives the Xiaomi wrapper: the constructor sends the init, payments are unpacked from a JSON
 * array, and a login report becomes either a failed login or a verification request. Reports with
 * another code, payments included, end in returnFun without effect.
 */
#include "application/platform/miui/MiuiPay.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/model/LoaderProxy.h"
#include "application/platform/miui/MiUiCommonEvent.h"
#include "engine/data/Json.h"

namespace dorvane {

using json = nlohmann::json;

MiuiPay::MiuiPay(Settings settings) : settings_(std::move(settings)) {
  ane_.doSdkInit(settings_.app_id, settings_.app_key);
}

void MiuiPay::doSdkPay(const nlohmann::json& args) {
  // Three entries are needed because args[2] is read directly. Later ones are optional: with four
  // entries the balance is sent and the six texts after it are empty.
  if (!args.is_array() || args.size() < 3) return;
  auto text = [&](std::size_t i) { return i < args.size() ? engine::asString(args[i]) : std::string(); };
  // get<int> throws on a text, so a money value such as "30" in quotes is sent as 0.
  const int money = args[2].is_number() ? args[2].get<int>() : 0;
  ane_.doSdkPay(text(0), text(1), money, text(3), text(4), text(5), text(6), text(7), text(8), text(9));
}

void MiuiPay::returnFun(const std::string& code, const std::string& level) {
  if (code != MiUiCommonEvent::MIUILOGIN) return;
  if (level == "no") {
    loginFailed();
    return;
  }
  std::optional<nlohmann::json> account = engine::parseJson(level);
  // Stays null unless the level parses to an object that holds the key.
  const json* uid = account && account->is_object() ? engine::findKey(*account, "uid") : nullptr;
  const json* session = account && account->is_object() ? engine::findKey(*account, "session") : nullptr;
  if (!uid || !session) {
    std::fprintf(stderr, "[miui] a login answer without an account; taken as a failed login\n");
    loginFailed();
    return;
  }
  LoaderProxy::getInstance().sendMiuiLogin(Payload()
                                               .with("uid", *uid)
                                               .with("session", *session)
                                               .with("type", GameConfig::getInstance().loginType)
                                               .withAny("loginFunc", std::function<void(bool)>(loginFunc())));
}

}  // namespace dorvane
