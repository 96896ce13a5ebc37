#pragma once
// Takes the 37wan extension object's place: "FgwanLogin" answers "login_result" and
// "FgwanChangeAccount" answers "changeAccount_result", each with a stand-in account as XML
// (outcome "cancel": no answer, as when the player closes 37wan's pages); "FgwanPay" answers
// "pay_result"; init, logout, resume and stop answer nothing. A settings file can script other
// answers (see ScriptedExtension), a "switch_result" among them.

#include "engine/native/ScriptedExtension.h"

namespace dorvane {

class Wan37StandIn : public engine::ScriptedExtension {
 public:
  static constexpr const char* kAccount = "<result><userid>wan-standin</userid><token>wan-standin-token</token></result>";

  Wan37StandIn();

 protected:
  std::optional<Answer> defaultAnswer(const std::string& function, const std::vector<nlohmann::json>& args) override;
  std::optional<Answer> outcomeAnswer(const std::string& function, const std::string& outcome,
                                      const std::vector<nlohmann::json>& args) override;
};

}  // namespace dorvane
