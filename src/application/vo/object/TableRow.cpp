/*
 * Turns XML attributes into a JSON object of texts and hands it to the record, whose field table
 * does the conversion.
 */
#include "application/vo/object/TableRow.h"

#include <string>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

nlohmann::json TableRow::attributes(pugi::xml_node row, std::initializer_list<std::string_view> names) {
  nlohmann::json obj = nlohmann::json::object();
  for (std::string_view name : names) {
    // The copy supplies the terminating null that pugixml needs and a string_view does not
    // promise.
    const std::string key(name);
    pugi::xml_attribute a = row.attribute(key.c_str());
    if (a) obj[key] = a.value();
  }
  return obj;
}

nlohmann::json TableRow::allAttributes(pugi::xml_node row) {
  nlohmann::json obj = nlohmann::json::object();
  for (pugi::xml_attribute a : row.attributes()) obj[a.name()] = a.value();
  return obj;
}

void TableRow::fill(BaseObject& record, pugi::xml_node row, std::initializer_list<std::string_view> names) {
  // An empty row leaves the record exactly as it was.
  if (!row) return;
  record.setObject(attributes(row, names));
}

}  // namespace dorvane
