#pragma once
// The steps the account, server-area and role requests share: what a good login leaves behind,
// the error ids a screen receives, and entering a server area once the reply has filled the
// player record.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace dorvane {

class AccountSteps {
 public:
  using json = nlohmann::json;
  // The screens' error callbacks get the server's error ids, always as a list.
  using ErrorIdsFun = std::function<void(const std::vector<int>& ids)>;

  AccountSteps() = delete;

  // After "login", "reg" or "shortReg": the name goes into the login file and the password to the
  // credential store (never the file); accId from the reply; then the server list opens.
  static void loggedIn(const std::string& name, const std::string& pwd, const json& data);

  // The error ids of an error reply ({"eid": result}): one id or a list of ids, each read as a
  // whole number; values that are no number are skipped.
  static std::vector<int> errorIds(const json& error);

  // The chosen server's rules become current, automatic fighting opens when they allow it at the
  // player's VIP level, and the stamina count starts again on the area's stamina interval.
  static void applyServerRules(int serverId);

  // The notice page, and the main hall when the player closes it.
  static void openNoticeThenHall();
};

}  // namespace dorvane
