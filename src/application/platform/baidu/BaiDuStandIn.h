#pragma once
// Takes the Baidu extension object's place: "DKLogin" answers "LoginCallBack" with a stand-in
// account (outcome "cancel": state 1106, "fail": 1004), "DKUnitPay" answers "PayCallBack";
// init, logout and release answer nothing. A settings file can script other answers (see
// ScriptedExtension), a switch "SusWinCallBack" 2005 among them.

#include "engine/native/ScriptedExtension.h"

namespace dorvane {

class BaiDuStandIn : public engine::ScriptedExtension {
 public:
  BaiDuStandIn();

 protected:
  std::optional<Answer> defaultAnswer(const std::string& function, const std::vector<nlohmann::json>& args) override;
  std::optional<Answer> outcomeAnswer(const std::string& function, const std::string& outcome,
                                      const std::vector<nlohmann::json>& args) override;
};

}  // namespace dorvane
