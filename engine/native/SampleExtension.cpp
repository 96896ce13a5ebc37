/*
 * Answers "login" from a fixed table of outcomes; the default answer is simply the "success" row,
 * so both hooks share one table.
 */
#include "engine/native/SampleExtension.h"

namespace engine {

std::optional<ScriptedExtension::Answer> SampleExtension::defaultAnswer(const std::string& function,
                                                                        const std::vector<nlohmann::json>& args) {
  return outcomeAnswer(function, "success", args);
}

std::optional<ScriptedExtension::Answer> SampleExtension::outcomeAnswer(const std::string& function,
                                                                        const std::string& outcome,
                                                                        const std::vector<nlohmann::json>&) {
  if (function != "login") return std::nullopt;
  // The value true goes back to the caller at once, while the status pair is queued and arrives on
  // a later frame.
  if (outcome == "success") return Answer{true, {{"LOGIN_SUCCESS", "ok"}}};
  if (outcome == "cancel") return Answer{true, {{"LOGIN_CANCEL", "cancel"}}};
  if (outcome == "fail") return Answer{true, {{"LOGIN_FAIL", "fail"}}};
  // Empty makes applyEntry() trace the entry and fall back to the default.
  return std::nullopt;
}

}  // namespace engine
