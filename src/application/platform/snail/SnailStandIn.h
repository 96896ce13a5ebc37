#pragma once
// Takes the Snail extension object's place: the init answers "SnailInitFunction" 0, "snailLogin"
// answers "Snail_loginFunction" 0 (outcome "cancel": -12, "fail": -1) and the account getters
// return a stand-in account; "snailUniPay" answers "SnailUniPayFunction" 0. A settings file can
// script other answers (see ScriptedExtension).

#include "engine/native/ScriptedExtension.h"

namespace dorvane {

class SnailStandIn : public engine::ScriptedExtension {
 public:
  static constexpr const char* kUin = "snail-standin";
  static constexpr const char* kSession = "snail-standin-session";

  SnailStandIn();

 protected:
  std::optional<Answer> defaultAnswer(const std::string& function, const std::vector<nlohmann::json>& args) override;
  std::optional<Answer> outcomeAnswer(const std::string& function, const std::string& outcome,
                                      const std::vector<nlohmann::json>& args) override;
};

}  // namespace dorvane
