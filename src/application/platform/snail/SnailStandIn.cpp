/*
 * Answers the Snail object's calls with fixed values, each a return value plus a list of status
 * events. A login takes two steps: "snailLogin" sends the result event, then SnailPay reads the
 * account through the two getters. defaultAnswer handles the calls with one fixed answer and
 * passes the rest to outcomeAnswer as "success".
 */
#include "application/platform/snail/SnailStandIn.h"

#include "application/platform/snail/SnailPay.h"

namespace dorvane {

using json = nlohmann::json;

SnailStandIn::SnailStandIn() : ScriptedExtension(SnailPay::kExtensionId) {}

std::optional<engine::ScriptedExtension::Answer> SnailStandIn::defaultAnswer(const std::string& function,
                                                                             const std::vector<json>& args) {
  if (function == "initSnailSDK") return Answer{true, {{"SnailInitFunction", "0"}}};
  if (function == "snailSetScreenOrientation" || function == "snailLogout") return Answer{true, {}};
  // SnailPay::loggedIn uses the returned text and needs both values non-empty, or the login counts
  // as failed.
  if (function == "snailGetLoginUin") return Answer{kUin, {}};
  if (function == "snailGetSessionId") return Answer{kSession, {}};
  return outcomeAnswer(function, "success", args);
}

std::optional<engine::ScriptedExtension::Answer> SnailStandIn::outcomeAnswer(const std::string& function,
                                                                             const std::string& outcome,
                                                                             const std::vector<json>&) {
  if (function == "snailLogin") {
    // The levels are number texts because SnailPay::status parses them. "0" is success; "-12" and
    // "-1" both end in loginFailed().
    if (outcome == "success") return Answer{true, {{"Snail_loginFunction", "0"}}};
    if (outcome == "cancel") return Answer{true, {{"Snail_loginFunction", "-12"}}};
    if (outcome == "fail") return Answer{true, {{"Snail_loginFunction", "-1"}}};
    return std::nullopt;
  }
  if (function == "snailUniPay" && outcome == "success") return Answer{true, {{"SnailUniPayFunction", "0"}}};
  return std::nullopt;
}

}  // namespace dorvane
