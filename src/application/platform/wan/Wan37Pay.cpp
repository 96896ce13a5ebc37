/*
 * Sends each operation to the extension as a named call and receives the results in status().
 * Login, account change and account switch answers all take one path: readAccount() turns the XML
 * into an account, which goes to verification, and a failure opens the login screen. Payment
 * answers are not acted on here.
 */
#include "application/platform/wan/Wan37Pay.h"

#include <cmath>
#include <cstdio>

#include <pugixml.hpp>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/LoaderProxy.h"
#include "engine/data/Json.h"
#include "engine/data/Xml.h"
#include "engine/device/Device.h"

namespace dorvane {

using json = nlohmann::json;

Wan37Pay::Wan37Pay(Settings settings) : settings_(std::move(settings)) {
  // Set before the init call at the end of the constructor, so a status event raised by the init
  // already has a receiver.
  extension_.setReturnFun([this](const std::string& code, const std::string& level) { status(code, level); });
  auto& device = engine::Device::getInstance();
  resume_ = device.activateSignal.add([this] { extension_.call("FgwanOnResume"); });
  stop_ = device.deactivateSignal.add([this] { extension_.call("FgwanOnStop"); });
  doSdkInit(settings_.app_id, settings_.app_key);
}

void Wan37Pay::doSdkInit(const std::string& appid, const std::string& appkey) {
  extension_.call("FgwanInit", {appid, appkey});
}

void Wan37Pay::doSdkLogin() { extension_.call("FgwanLogin"); }

void Wan37Pay::doSdkReLogin() { extension_.call("FgwanChangeAccount"); }

void Wan37Pay::doSdkLogout() { extension_.call("FgwanLogout"); }

void Wan37Pay::doSdkPay(const json& args) {
  // Fewer than four values means no native call at all.
  if (!args.is_array() || args.size() < 4) return;
  // The amount is sent as a whole number, rounded to the nearest with halves going away from zero:
  // 9.6 becomes 10 and 2.5 becomes 3. A value that is not a number becomes 0.
  const int money = args[1].is_number() ? static_cast<int>(std::llround(args[1].get<double>())) : 0;
  // The server value gets an "S" in front, so the text "12" is sent as "S12".
  std::string sid = "S";
  sid += engine::asString(args[3]);
  extension_.call("FgwanPay", {engine::asString(args[0]), money, engine::asString(args[2]), sid});
}

std::optional<Wan37Pay::Account> Wan37Pay::readAccount(const std::string& level) {
  pugi::xml_document doc;
  // parse_doctype only so that a declared DTD can be seen and refused; no entity of it is used.
  if (!doc.load_string(level.c_str(), pugi::parse_default | pugi::parse_doctype)) return std::nullopt;
  // A doctype is a direct child of the document, so scanning the top level finds it, and this
  // happens before any element is read.
  for (pugi::xml_node node : doc.children())
    if (node.type() == pugi::node_doctype) return std::nullopt;
  pugi::xml_node root = doc.document_element();
  pugi::xml_node userid = engine::childElement(root, "userid");
  pugi::xml_node token = engine::childElement(root, "token");
  if (!userid || !token) return std::nullopt;
  Account account{engine::elementText(userid), engine::elementText(token)};
  // Present but empty elements are refused as well, so a returned account has text in both fields.
  if (account.userid.empty() || account.token.empty()) return std::nullopt;
  return account;
}

void Wan37Pay::status(const std::string& code, const std::string& level) {
  const bool switched = code == "switch_result";
  // Other codes, "pay_result" among them, end here without touching the player or the login
  // screen.
  if (code != "login_result" && !switched && code != "changeAccount_result") return;
  // 37wan switched the account in its own pages: nothing of the old player may stay, whatever
  // the answer carries.
  if (switched) AppModelList::getInstance().cdataModel().bowOut();
  std::optional<Account> account = readAccount(level);
  if (!account) {
    // Prints the code but not the level, since the level may still contain a token. After a
    // "switch_result" the player has already been cleared by this point.
    std::fprintf(stderr, "[37wan] a %s answer that is no account; taken as a failed login\n", code.c_str());
    openLogin();
    return;
  }
  LoaderProxy::getInstance().sendWanLogin(Payload()
                                              .with("uid", account->userid)
                                              .with("session", account->token)
                                              .with("type", GameConfig::getInstance().loginType)
                                              .withAny("loginFunc", std::function<void()>([] { openLogin(); })));
}

}  // namespace dorvane
