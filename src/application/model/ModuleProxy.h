#pragma once
// Holds the screen table of the start-up configuration: the raw rows in file order.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace dorvane {

class ModuleProxy {
 public:
  using json = nlohmann::json;

  static ModuleProxy& getInstance();
  ModuleProxy(const ModuleProxy&) = delete;
  ModuleProxy& operator=(const ModuleProxy&) = delete;

  // A value that is not a list stores an empty table.
  void setModule(const json& rows);
  // Nothing when the table is empty; else the rows of that host in table order (maybe none).
  std::optional<std::vector<json>> getManager(const std::string& hostName) const;
  // The first row of that module name.
  std::optional<json> getModule(const std::string& moduleName) const;
  std::size_t size() const { return rows_.size(); }

 private:
  ModuleProxy() = default;
  std::vector<json> rows_;
};

}  // namespace dorvane
