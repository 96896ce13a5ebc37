#pragma once
// The login file "bin/config/loginData.json": the name of the last own-account login, the server
// areas chosen most recently (newest first, each once) and, per player id, the story map last
// shown. The remembered password never goes into it: it lives in the platform's credential
// store, keyed by the account name.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace dorvane {

class LoginDataFile {
 public:
  using json = nlohmann::json;

  // The credential store's service name for the remembered password.
  static constexpr const char* kCredentialService = "dorvane.login";

  struct Login {
    std::string name;
    // Empty when nothing is remembered (no store on this desktop, or never logged in).
    std::string pwd;
  };

  LoginDataFile() = delete;

  // After a successful login or registration: "login" becomes {"name"}, the password goes to the
  // credential store (replacing the one of an earlier account name).
  static void rememberLogin(const std::string& name, const std::string& pwd);
  static Login rememberedLogin();

  // Moves the server id to the front of "areaArr".
  static void addRecentServer(int serverId);
  static std::vector<int> recentServers();

  // The story map last shown to the player; 0 when none is saved.
  static void setMapIndex(int userId, int index);
  static int mapIndex(int userId);
  static bool hasMapIndex(int userId);

  // A "pwd" inside "login" (written by an earlier version) goes to the credential store and out
  // of the object; true when the object changed. AnalyzeJson calls this on every read of the file.
  static bool takeOldPassword(json& file);
};

}  // namespace dorvane
