#pragma once
// Takes the Xiaomi extension's place: "MiUiLogin" answers a stand-in account (outcome "cancel":
// "no"), "MiUiPay" answers "ok", "MiUiInit" answers nothing. A settings file can script other
// answers (see ScriptedExtension).

#include "engine/native/ScriptedExtension.h"

namespace dorvane {

class MiUiStandIn : public engine::ScriptedExtension {
 public:
  MiUiStandIn();

 protected:
  std::optional<Answer> defaultAnswer(const std::string& function, const std::vector<nlohmann::json>& args) override;
  std::optional<Answer> outcomeAnswer(const std::string& function, const std::string& outcome,
                                      const std::vector<nlohmann::json>& args) override;
};

}  // namespace dorvane
