/*
 * Answers the Xiaomi extension's calls with fixed values, each a return value plus a list of
 * status events. defaultAnswer settles the init itself and hands the other functions to
 * outcomeAnswer as "success", so login and payment events are written in one place.
 */
#include "application/platform/miui/MiUiStandIn.h"

#include "application/platform/miui/MiUiCommonEvent.h"

namespace dorvane {

MiUiStandIn::MiUiStandIn() : ScriptedExtension(MiUiCommonEvent::kExtensionId) {}

std::optional<engine::ScriptedExtension::Answer> MiUiStandIn::defaultAnswer(const std::string& function,
                                                                            const std::vector<nlohmann::json>& args) {
  // Accepted with an empty event list, so no status event follows the init.
  if (function == MiUiCommonEvent::MIUIINIT) return Answer{true, {}};
  return outcomeAnswer(function, "success", args);
}

std::optional<engine::ScriptedExtension::Answer> MiUiStandIn::outcomeAnswer(const std::string& function,
                                                                            const std::string& outcome,
                                                                            const std::vector<nlohmann::json>&) {
  // The level is the plain word "no" or an account as JSON text, the two forms MiuiPay::returnFun
  // tells apart.
  if (function == MiUiCommonEvent::MIUILOGIN) {
    if (outcome == "cancel") return Answer{true, {{MiUiCommonEvent::MIUILOGIN, "no"}}};
    if (outcome == "success")
      return Answer{true,
                    {{MiUiCommonEvent::MIUILOGIN, nlohmann::json{{"uid", "miui-standin-user"}, {"session", "miui-standin-session"}}.dump()}}};
  }
  if (function == MiUiCommonEvent::MIUIPAY && outcome == "success") return Answer{true, {{MiUiCommonEvent::MIUIPAY, "ok"}}};
  return std::nullopt;
}

}  // namespace dorvane
