/*
 * Builds story map records from a plain object or from a row of the map table. fromRow turns the
 * row's attributes into such an object and hands it to the constructor, so both routes end in
 * setObject and fieldTable.
 */
#include "application/vo/object/BrightObject.h"

#include "application/vo/object/TableRow.h"

namespace dorvane {

BrightObject::BrightObject(const json& obj) { setObject(obj); }

std::shared_ptr<BrightObject> BrightObject::fromRow(pugi::xml_node row) {
  // No list of names is kept here: attributes without an entry in fieldTable are dropped by the
  // copy rule.
  return std::make_shared<BrightObject>(TableRow::allAttributes(row));
}

const FieldTableBase& BrightObject::fieldTable() const {
  static const FieldTable<BrightObject> table = [] {
    FieldTable<BrightObject> t;
    t.integer("mapId", &BrightObject::mapId)
        .integer("mapType", &BrightObject::mapType)
        .integer("mapSort", &BrightObject::mapSort)
        .text("mapName", &BrightObject::mapName)
        .text("mapDescription", &BrightObject::mapDescription)
        .integer("mapIcon", &BrightObject::mapIcon)
        .integer("mapBg", &BrightObject::mapBg)
        .integer("mapPoints", &BrightObject::mapPoints)
        .integer("mapFame", &BrightObject::mapFame)
        .integer("mapIncome", &BrightObject::mapIncome)
        .integer("mapStat", &BrightObject::mapStat);
    return t;
  }();
  return table;
}

}  // namespace dorvane
