#pragma once
// Takes the DownJoy extension's place: "DownJoyLogin" 1 answers a stand-in account, 2 (switch)
// answers "DownJoySwitch" "ok" (outcome "cancel": "no" on either), "DownJoyPay" answers "ok";
// init, logout and resume or pause answer nothing. A settings file can script other answers
// (see ScriptedExtension), an exit "DownJoyExit" "ok" among them.

#include "engine/native/ScriptedExtension.h"

namespace dorvane {

class DownJoyStandIn : public engine::ScriptedExtension {
 public:
  DownJoyStandIn();

 protected:
  std::optional<Answer> defaultAnswer(const std::string& function, const std::vector<nlohmann::json>& args) override;
  std::optional<Answer> outcomeAnswer(const std::string& function, const std::string& outcome,
                                      const std::vector<nlohmann::json>& args) override;
};

}  // namespace dorvane
