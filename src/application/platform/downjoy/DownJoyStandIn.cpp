/*
 * Plays the DownJoy extension, choosing the answer from the function name, the mode in the first
 * argument and the outcome word. Without a chosen outcome, init and resume or pause succeed
 * silently and the rest takes the "success" path.
 */
#include "application/platform/downjoy/DownJoyStandIn.h"

#include "application/platform/downjoy/DownJoyCommonEvent.h"

namespace dorvane {

using E = DownJoyCommonEvent;

DownJoyStandIn::DownJoyStandIn() : ScriptedExtension(E::kExtensionId) {}

std::optional<engine::ScriptedExtension::Answer> DownJoyStandIn::defaultAnswer(const std::string& function,
                                                                               const std::vector<nlohmann::json>& args) {
  if (function == E::DOWNJOYINIT || function == E::DOWNJOYRESUMEORRAUSE) return Answer{true, {}};
  return outcomeAnswer(function, "success", args);
}

std::optional<engine::ScriptedExtension::Answer> DownJoyStandIn::outcomeAnswer(const std::string& function,
                                                                               const std::string& outcome,
                                                                               const std::vector<nlohmann::json>& args) {
  if (function == E::DOWNJOYLOGIN) {
    // A missing or non-integer mode counts as a plain login, 1.
    const int mode = !args.empty() && args[0].is_number_integer() ? args[0].get<int>() : 1;
    // Tested before the outcome, so a logout stays silent even for "cancel".
    if (mode == 3) return Answer{true, {}};
    // Mode 2 reports under the switch code: arguments {2, false} with "success" give
    // "DownJoySwitch" "ok", which DownJoyPay follows with doSdkLogin().
    const char* code = mode == 2 ? E::DOWNJOYSWITCH : E::DOWNJOYLOGIN;
    if (outcome == "cancel") return Answer{true, {{code, "no"}}};
    if (outcome != "success") return std::nullopt;
    if (mode == 2) return Answer{true, {{code, "ok"}}};
    return Answer{true, {{code, nlohmann::json{{"memberId", 6006}, {"token", "downjoy-standin-token"}}.dump()}}};
  }
  if (function == E::DOWNJOYPAY && outcome == "success") return Answer{true, {{E::DOWNJOYPAY, "ok"}}};
  return std::nullopt;
}

}  // namespace dorvane
