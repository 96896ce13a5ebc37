/*
 * Keeps values by name in one process-wide map. keep() stores or overwrites, find() lends a
 * pointer that holds until that entry is taken or the map is cleared, and take() moves the value
 * out.
 */
#include "application/controller/resources/TableKeeper.h"

namespace dorvane {

TableKeeper& TableKeeper::getInstance() {
  static TableKeeper instance;
  return instance;
}

void TableKeeper::keep(const std::string& name, Table table) { tables_[name] = std::move(table); }

const TableKeeper::Table* TableKeeper::find(const std::string& name) const {
  auto it = tables_.find(name);
  return it == tables_.end() ? nullptr : &it->second;
}

std::optional<TableKeeper::Table> TableKeeper::take(const std::string& name) {
  auto it = tables_.find(name);
  if (it == tables_.end()) return std::nullopt;
  Table t = std::move(it->second);
  tables_.erase(it);
  return t;
}

// Sorted by name, as the map holds them.
std::vector<std::string> TableKeeper::names() const {
  std::vector<std::string> out;
  for (const auto& [name, table] : tables_) out.push_back(name);
  return out;
}

}  // namespace dorvane
