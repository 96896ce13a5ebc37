/*
 * Lets one stage record be used for several rows in turn. Attributes pass as text through a JSON
 * object, and the field table converts them to the members' types.
 */
#include "application/vo/object/TollgateObject.h"

#include "application/vo/object/TableRow.h"

namespace dorvane {

TollgateObject::TollgateObject(const json& obj) { setObject(obj); }

// The reset comes first because attributes the row lacks are absent from the object and would not
// overwrite old values. An empty row thus leaves a record of defaults, whereas TableRow::fill
// would leave the old contents.
void TollgateObject::fill(pugi::xml_node row) {
  // A pooled record must not keep a field of the stage it held before.
  *this = TollgateObject();
  // All attributes are taken, with no list of names, so a pointStat in the row reaches the record
  // as well.
  setObject(TableRow::allAttributes(row));
}

const FieldTableBase& TollgateObject::fieldTable() const {
  static const FieldTable<TollgateObject> table = [] {
    FieldTable<TollgateObject> t;
    t.integer("pointId", &TollgateObject::pointId)
        .integer("mapId", &TollgateObject::mapId)
        .integer("pointType", &TollgateObject::pointType)
        .text("pointOpen", &TollgateObject::pointOpen)
        .text("pointName", &TollgateObject::pointName)
        .integer("pointRank", &TollgateObject::pointRank)
        .text("pointDescription", &TollgateObject::pointDescription)
        .integer("pointIcon", &TollgateObject::pointIcon)
        .integer("pointIconX", &TollgateObject::pointIconX)
        .integer("pointIconY", &TollgateObject::pointIconY)
        .integer("time", &TollgateObject::time)
        .integer("timeBgA", &TollgateObject::timeBgA)
        .integer("timeBgB", &TollgateObject::timeBgB)
        .text("weather", &TollgateObject::weather)
        .text("finishObjective", &TollgateObject::finishObjective)
        .text("monster", &TollgateObject::monster)
        .integer("pointStat", &TollgateObject::pointStat)
        .text("nameIcon", &TollgateObject::nameIcon)
        .text("awardCard", &TollgateObject::awardCard);
    return t;
  }();
  return table;
}

}  // namespace dorvane
