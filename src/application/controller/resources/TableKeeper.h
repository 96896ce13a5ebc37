#pragma once
// Holds what the start-up pipeline hands to owners that this build does not have yet: parsed game
// tables by table name, and the screen table under "modules". An owner built later takes its value
// from here, so nothing the start-up read is lost in the meantime.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/XmlDocument.h"

namespace dorvane {

class TableKeeper {
 public:
  // A parsed XML table, or a JSON value.
  struct Table {
    std::shared_ptr<const engine::XmlDocument> xml;
    std::optional<nlohmann::json> value;
  };

  static TableKeeper& getInstance();
  TableKeeper(const TableKeeper&) = delete;
  TableKeeper& operator=(const TableKeeper&) = delete;

  // A later value of the name replaces the earlier one, as a later hand-over would.
  void keep(const std::string& name, Table table);
  const Table* find(const std::string& name) const;
  bool has(const std::string& name) const { return find(name) != nullptr; }
  // Gives the value to its owner and forgets it.
  std::optional<Table> take(const std::string& name);
  std::vector<std::string> names() const;
  void clear() { tables_.clear(); }

 private:
  TableKeeper() = default;
  std::map<std::string, Table> tables_;
};

}  // namespace dorvane
