#pragma once
// The console's command line. A statement is a word and its arguments:
//   open <screen name> [data as JSON]   opens a name of the screen table, handing it the data;
//   fight <type> [data as JSON]         starts a fight of that kind from {type, data}.
// A feature adds a word of its own with add(); the battle's fight entry takes over the fight
// start by setting fightStarter (from connectFightHooks).

#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace dorvane {

class DebugStatement {
 public:
  using json = nlohmann::json;
  // Runs the words after the command word; returns the line the console shows.
  using Command = std::function<std::string(const std::string& args)>;
  using FightStarter = std::function<void(int type, const json& data)>;

  static DebugStatement& getInstance();
  DebugStatement(const DebugStatement&) = delete;
  DebugStatement& operator=(const DebugStatement&) = delete;

  void add(const std::string& word, Command command);
  // Runs one statement and reports it: what it did, or why it did nothing.
  std::string execute(const std::string& statement);

  // Raises the screen-table row whose open event is `name` on its layer's signal. False, with
  // nothing raised, for a name the table does not hold.
  static bool openScreen(const std::string& name, const std::optional<json>& data = std::nullopt);

  // Until the fight entry sets its own: a trace line, then the battle scene opened with
  // {type, data}.
  FightStarter fightStarter;
  static void openFightScene(int type, const json& data);

 private:
  DebugStatement();
  std::string open(const std::string& args) const;
  std::string fight(const std::string& args) const;

  std::map<std::string, Command> commands_;
};

}  // namespace dorvane
