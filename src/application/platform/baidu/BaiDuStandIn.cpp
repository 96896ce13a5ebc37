/*
 * Plays the Baidu extension by mapping a function name and an outcome word to a scripted answer.
 * Calls without a chosen outcome take the "success" path, apart from three functions that succeed
 * with no event. The events carry dumped JSON text, the form BaiDuPay::status() parses.
 */
#include "application/platform/baidu/BaiDuStandIn.h"

#include "application/platform/baidu/BaiDuPay.h"

namespace dorvane {

using json = nlohmann::json;

BaiDuStandIn::BaiDuStandIn() : ScriptedExtension(BaiDuPay::kExtensionId) {}

std::optional<engine::ScriptedExtension::Answer> BaiDuStandIn::defaultAnswer(const std::string& function,
                                                                             const std::vector<json>& args) {
  if (function == "DKSdkInit" || function == "DKLogout" || function == "DKReleaseResourceFunction")
    return Answer{true, {}};
  return outcomeAnswer(function, "success", args);
}

std::optional<engine::ScriptedExtension::Answer> BaiDuStandIn::outcomeAnswer(const std::string& function,
                                                                             const std::string& outcome,
                                                                             const std::vector<json>& args) {
  if (function == "DKLogin") {
    int state = 0;
    // The three states are those BaiDuPay tells apart: 1021 leads to verification, 1106 and 1004
    // to the login screen. Another outcome word gives no answer.
    if (outcome == "success") state = 1021;
    else if (outcome == "cancel") state = 1106;
    else if (outcome == "fail") state = 1004;
    else return std::nullopt;
    json answer = {{"state_code", state}};
    // Only a successful login carries the account; user_id and user_sessionid are the keys
    // BaiDuPay::verify() requires.
    if (state == 1021)
      answer.update({{"user_name", "baidu-standin"}, {"user_id", 7007}, {"user_sessionid", "baidu-standin-session"}});
    return Answer{true, {{"LoginCallBack", answer.dump()}}};
  }
  if (function == "DKUnitPay" && outcome == "success") {
    // BaiDuPay sends the order number as the fourth argument, index 3; with fewer arguments the
    // answer holds an empty string.
    const json order = args.size() > 3 ? args[3] : json("");
    return Answer{true, {{"PayCallBack", json{{"state_code", 0}, {"message", "ok"}, {"cp_order_id", order}}.dump()}}};
  }
  return std::nullopt;
}

}  // namespace dorvane
