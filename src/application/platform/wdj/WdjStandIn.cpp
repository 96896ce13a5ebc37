/*
 * Answers the extension's calls by function name and outcome word. The init raises no event, and
 * other calls without a script are answered as a "success" through outcomeAnswer().
 */
#include "application/platform/wdj/WdjStandIn.h"

#include "application/platform/wdj/WdjCommonEvent.h"

namespace dorvane {

WdjStandIn::WdjStandIn() : ScriptedExtension(WdjCommonEvent::kExtensionId) {}

std::optional<engine::ScriptedExtension::Answer> WdjStandIn::defaultAnswer(const std::string& function,
                                                                           const std::vector<nlohmann::json>& args) {
  if (function == WdjCommonEvent::WDJINIT) return Answer{true, {}};
  return outcomeAnswer(function, "success", args);
}

std::optional<engine::ScriptedExtension::Answer> WdjStandIn::outcomeAnswer(const std::string& function,
                                                                           const std::string& outcome,
                                                                           const std::vector<nlohmann::json>&) {
  if (function == WdjCommonEvent::WDJLOGIN) {
    // WdjPay::returnFun() compares the level with "no" before parsing, so this takes its failed
    // login path.
    if (outcome == "cancel") return Answer{true, {{WdjCommonEvent::WDJLOGIN, "no"}}};
    // The level is text, so the object is written out as {"uid":"wdj-standin-user"}, which
    // returnFun() parses back to find the uid.
    if (outcome == "success") return Answer{true, {{WdjCommonEvent::WDJLOGIN, nlohmann::json{{"uid", kUid}}.dump()}}};
  }
  if (function == WdjCommonEvent::WDJPAY && outcome == "success") return Answer{true, {{WdjCommonEvent::WDJPAY, "ok"}}};
  return std::nullopt;
}

}  // namespace dorvane
