/*
 * Chooses an answer from the function name and an outcome word. defaultAnswer() handles the calls
 * that raise no event and treats the rest as outcomeAnswer() with "success", so both share one set
 * of answers.
 */
#include "application/platform/wan/Wan37StandIn.h"

#include "application/platform/wan/Wan37Pay.h"

namespace dorvane {

using json = nlohmann::json;

Wan37StandIn::Wan37StandIn() : ScriptedExtension(Wan37Pay::kExtensionId) {}

std::optional<engine::ScriptedExtension::Answer> Wan37StandIn::defaultAnswer(const std::string& function,
                                                                             const std::vector<json>& args) {
  if (function == "FgwanInit" || function == "FgwanLogout" || function == "FgwanOnResume" ||
      function == "FgwanOnStop")
    return Answer{true, {}};
  return outcomeAnswer(function, "success", args);
}

std::optional<engine::ScriptedExtension::Answer> Wan37StandIn::outcomeAnswer(const std::string& function,
                                                                             const std::string& outcome,
                                                                             const std::vector<json>&) {
  const bool login = function == "FgwanLogin";
  if (login || function == "FgwanChangeAccount") {
    // An Answer with an empty event list differs from nullopt: the call is handled but no status
    // event follows, while nullopt means this class has no answer for that pair.
    if (outcome == "cancel") return Answer{true, {}};
    if (outcome != "success") return std::nullopt;
    // kAccount has both elements that Wan37Pay::readAccount() requires, so either code leads on to
    // verification.
    return Answer{true, {{login ? "login_result" : "changeAccount_result", kAccount}}};
  }
  if (function == "FgwanPay" && outcome == "success") return Answer{true, {{"pay_result", "<result>ok</result>"}}};
  return std::nullopt;
}

}  // namespace dorvane
