/*
 * Builds achievement records from a plain object or from a row of the achievement table. The
 * constructor goes through setObject, which asks fieldTable for the member bound to each key and
 * drops the keys it does not know. fromRow starts from a default record and passes the attribute
 * names it wants, so a new column has to be named in that list as well.
 */
#include "application/vo/object/AchieveObject.h"

#include "application/vo/object/TableRow.h"

namespace dorvane {

AchieveObject::AchieveObject(const json& obj) { setObject(obj); }

std::shared_ptr<AchieveObject> AchieveObject::fromRow(pugi::xml_node row) {
  auto a = std::make_shared<AchieveObject>();
  TableRow::fill(*a, row,
                 {"achievementId", "achievementIcon", "achievementName", "description", "steps", "stepsType",
                  "difficulty", "allotIcon", "allotType", "allot", "utime", "ctime"});
  return a;
}

const FieldTableBase& AchieveObject::fieldTable() const {
  // Built on the first call and shared by every record: the entries bind members, not one record's
  // values.
  static const FieldTable<AchieveObject> table = [] {
    FieldTable<AchieveObject> t;
    t.integer("achievementId", &AchieveObject::achievementId)
        .integer("achievementIcon", &AchieveObject::achievementIcon)
        .text("achievementName", &AchieveObject::achievementName)
        .text("description", &AchieveObject::description)
        .integer("steps", &AchieveObject::steps)
        .integer("stepsType", &AchieveObject::stepsType)
        .integer("difficulty", &AchieveObject::difficulty)
        .integer("allotIcon", &AchieveObject::allotIcon)
        .integer("allotType", &AchieveObject::allotType)
        .text("allot", &AchieveObject::allot)
        .real("ctime", &AchieveObject::ctime)
        .real("utime", &AchieveObject::utime);
    return t;
  }();
  return table;
}

}  // namespace dorvane
