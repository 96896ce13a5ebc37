/*
 * Plays the iapppay extension: init succeeds silently, and "IappLogin" is read as a login or a
 * payment by its argument count. Calls without a chosen outcome are treated as "success".
 */
#include "application/platform/iapppay/IapppayStandIn.h"

#include "application/platform/iapppay/IapppayCommoneName.h"

namespace dorvane {

using N = IapppayCommoneName;

IapppayStandIn::IapppayStandIn() : ScriptedExtension(N::kExtensionId) {}

std::optional<engine::ScriptedExtension::Answer> IapppayStandIn::defaultAnswer(const std::string& function,
                                                                               const std::vector<nlohmann::json>& args) {
  if (function == N::IAPPINIT) return Answer{true, {}};
  return outcomeAnswer(function, "success", args);
}

std::optional<engine::ScriptedExtension::Answer> IapppayStandIn::outcomeAnswer(const std::string& function,
                                                                               const std::string& outcome,
                                                                               const std::vector<nlohmann::json>& args) {
  if (function != N::IAPPLOGIN) return std::nullopt;
  // Must come before the outcome tests: a payment with four arguments would otherwise be answered
  // with a login account. It stays silent for every outcome word.
  if (args.size() > 1) return Answer{true, {}};  // a payment
  if (outcome == "cancel") return Answer{true, {{N::IAPPLOGIN, "no"}}};
  // The uid is sent as JSON text because IappPay::returnFun() parses the level and looks for that
  // key.
  if (outcome == "success") return Answer{true, {{N::IAPPLOGIN, nlohmann::json{{"uid", "iapppay-standin-user"}}.dump()}}};
  return std::nullopt;
}

}  // namespace dorvane
