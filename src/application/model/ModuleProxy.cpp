/*
 * Keeps the object rows of the screen table and finds them by linear search, by host or by module
 * name; results are copies, so changing one leaves the table alone.
 */
#include "application/model/ModuleProxy.h"

#include "engine/data/Json.h"

namespace dorvane {

ModuleProxy& ModuleProxy::getInstance() {
  static ModuleProxy instance;
  return instance;
}

void ModuleProxy::setModule(const json& rows) {
  rows_.clear();
  if (!rows.is_array()) return;
  for (const auto& row : rows)
    if (row.is_object()) rows_.push_back(row);
}

std::optional<std::vector<ModuleProxy::json>> ModuleProxy::getManager(const std::string& hostName) const {
  // No table and no match differ: the first gives nullopt, the second an empty list.
  if (rows_.empty()) return std::nullopt;
  std::vector<json> out;
  for (const auto& row : rows_)
    if (engine::readString(row, "mediator", "") == hostName) out.push_back(row);
  return out;
}

std::optional<ModuleProxy::json> ModuleProxy::getModule(const std::string& moduleName) const {
  for (const auto& row : rows_)
    if (engine::readString(row, "name", "") == moduleName) return row;
  return std::nullopt;
}

}  // namespace dorvane
