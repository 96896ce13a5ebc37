#pragma once
// Reads one row of a game table into a record: only the attributes the record's table form names
// are read, each through the record's copy rule (numbers from text, 0 for text that is no number),
// so an attribute of the row that happens to share a name with a run-time field never reaches it.

#include <initializer_list>
#include <string_view>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

namespace dorvane {

class BaseObject;

class TableRow {
 public:
  TableRow() = delete;

  // The named attributes the row carries, as a plain object; absent ones are left out.
  static nlohmann::json attributes(pugi::xml_node row, std::initializer_list<std::string_view> names);
  // Every attribute of the row, as a plain object.
  static nlohmann::json allAttributes(pugi::xml_node row);
  // Lays the named attributes over the record.
  static void fill(BaseObject& record, pugi::xml_node row, std::initializer_list<std::string_view> names);
};

}  // namespace dorvane
