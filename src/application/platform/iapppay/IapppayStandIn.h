#pragma once
// Takes the iapppay extension's place: a login ("IappLogin" with one argument) answers a
// stand-in account (outcome "cancel": "no"); init and payment ("IappLogin" with four arguments)
// answer nothing. A settings file can script other answers (see ScriptedExtension).

#include "engine/native/ScriptedExtension.h"

namespace dorvane {

class IapppayStandIn : public engine::ScriptedExtension {
 public:
  IapppayStandIn();

 protected:
  std::optional<Answer> defaultAnswer(const std::string& function, const std::vector<nlohmann::json>& args) override;
  std::optional<Answer> outcomeAnswer(const std::string& function, const std::string& outcome,
                                      const std::vector<nlohmann::json>& args) override;
};

}  // namespace dorvane
