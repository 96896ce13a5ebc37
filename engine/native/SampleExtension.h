#pragma once
// A stand-in extension with one function, "login", that reports its result as a status event:
// ("LOGIN_SUCCESS", "ok") by default; the outcomes "cancel" ("LOGIN_CANCEL", "cancel") and "fail"
// ("LOGIN_FAIL", "fail") can be asked for in its settings file. It shows the shape every channel
// SDK stand-in takes.

#include "engine/native/ScriptedExtension.h"

namespace engine {

class SampleExtension : public ScriptedExtension {
 public:
  static constexpr const char* kId = "com.dorvane.sample";

  SampleExtension() : ScriptedExtension(kId) {}

 protected:
  std::optional<Answer> defaultAnswer(const std::string& function, const std::vector<nlohmann::json>& args) override;
  std::optional<Answer> outcomeAnswer(const std::string& function, const std::string& outcome,
                                      const std::vector<nlohmann::json>& args) override;
};

}  // namespace engine
