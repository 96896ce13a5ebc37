#pragma once
// Base of the stand-ins for native extensions. Each function has a built-in answer (the stand-in
// subclass gives it), which a settings file in application storage can replace, so a test or a
// developer can make a login succeed, be cancelled or fail without a device.
//
// The file is storage "native/<extension id>.json", read again at every call. Its keys are
// function names; each value is one answer, or a list of answers used call by call (the last one
// repeats):
//
//   {
//     "login": {"outcome": "cancel"},
//     "pay":   {"return": true, "status": [{"code": "PAY", "level": "ok", "delayFrames": 30}]},
//     "init":  [{"status": []}, {"outcome": "fail"}]
//   }
//
// "outcome" picks one of the stand-in's named answers; "return" and "status" then replace its
// parts. A "level" that is not text (an object of account fields) is sent as its JSON text.
// "delayFrames" counts frames after the call (at least 1). A missing file is no error; a file or
// an entry that cannot be read writes a trace line and the built-in answer is used.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/native/NativeExtension.h"

namespace engine {

class ScriptedExtension : public NativeExtension {
 public:
  struct StatusReport {
    std::string code;
    std::string level;
    int delayFrames = 1;
  };
  struct Answer {
    nlohmann::json value;
    std::vector<StatusReport> status;
  };

  explicit ScriptedExtension(std::string id);

  const std::string& id() const { return id_; }
  // The storage path of the settings file.
  std::string settingsPath() const;

  nlohmann::json handleCall(ExtensionContext& context, const std::string& function,
                            const std::vector<nlohmann::json>& args) final;

 protected:
  // The built-in answer, or empty for a function the stand-in does not have (the call then
  // returns null, unless the settings file scripts it).
  virtual std::optional<Answer> defaultAnswer(const std::string& function, const std::vector<nlohmann::json>& args) = 0;
  // A named answer ("cancel", "fail") the settings file may ask for; empty when unknown.
  virtual std::optional<Answer> outcomeAnswer(const std::string& function, const std::string& outcome,
                                              const std::vector<nlohmann::json>& args);

 private:
  // The settings entry for this call of `function`, or null when there is none to use.
  std::optional<nlohmann::json> scriptedEntry(const std::string& function, std::size_t callIndex) const;
  std::optional<Answer> applyEntry(const nlohmann::json& entry, const std::string& function,
                                   const std::vector<nlohmann::json>& args);

  std::string id_;
  std::map<std::string, std::size_t> callsByFunction_;
};

}  // namespace engine
