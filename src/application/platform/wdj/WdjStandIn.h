#pragma once
// Takes the Wandoujia extension's place: "wdjLogin" answers a stand-in account (outcome "cancel":
// "no"), "wdjPay" answers "ok", "wdjInit" answers nothing. A settings file can script other
// answers (see ScriptedExtension).

#include "engine/native/ScriptedExtension.h"

namespace dorvane {

class WdjStandIn : public engine::ScriptedExtension {
 public:
  static constexpr const char* kUid = "wdj-standin-user";

  WdjStandIn();

 protected:
  std::optional<Answer> defaultAnswer(const std::string& function, const std::vector<nlohmann::json>& args) override;
  std::optional<Answer> outcomeAnswer(const std::string& function, const std::string& outcome,
                                      const std::vector<nlohmann::json>& args) override;
};

}  // namespace dorvane
