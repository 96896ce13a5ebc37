/*
 * Loads an arena fight report from JSON through a table of keys and members.
 */
#include "application/vo/object/PVPReportObject.h"

namespace dorvane {

PVPReportObject::PVPReportObject(const json& obj) { setObject(obj); }

const FieldTableBase& PVPReportObject::fieldTable() const {
  static const FieldTable<PVPReportObject> table = [] {
    FieldTable<PVPReportObject> t;
    // infoId is read as a double, so an id beyond 32 bits still fits, exact up to 2^53. ctime is
    // kept as text and is not parsed here.
    t.integer("rivalId", &PVPReportObject::rivalId)
        .text("rivalName", &PVPReportObject::rivalName)
        .integer("rivalIcon", &PVPReportObject::rivalIcon)
        .integer("rivalLevel", &PVPReportObject::rivalLevel)
        .integer("level", &PVPReportObject::level)
        .real("infoId", &PVPReportObject::infoId)
        .integer("winFlag", &PVPReportObject::winFlag)
        .integer("rankChange", &PVPReportObject::rankChange)
        .text("ctime", &PVPReportObject::ctime);
    return t;
  }();
  return table;
}

}  // namespace dorvane
