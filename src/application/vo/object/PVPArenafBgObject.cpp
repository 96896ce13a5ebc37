/*
 * Loads an arena-table row from JSON through a table of keys and members.
 */
#include "application/vo/object/PVPArenafBgObject.h"

namespace dorvane {

PVPArenafBgObject::PVPArenafBgObject(const json& obj) { setObject(obj); }

const FieldTableBase& PVPArenafBgObject::fieldTable() const {
  static const FieldTable<PVPArenafBgObject> table = [] {
    FieldTable<PVPArenafBgObject> t;
    // The strings are the lookup keys and must match the data's spelling; the order of entries
    // follows neither the members' importance nor a calculation. Weather is kept as text, while
    // terrain and the backdrop values are integers.
    t.integer("state", &PVPArenafBgObject::state)
        .integer("terrain", &PVPArenafBgObject::terrain)
        .text("weather", &PVPArenafBgObject::weather)
        .integer("timeBgB", &PVPArenafBgObject::timeBgB)
        .integer("timeBgA", &PVPArenafBgObject::timeBgA)
        .integer("time2", &PVPArenafBgObject::time2)
        .integer("time1", &PVPArenafBgObject::time1)
        .integer("arenaLevel", &PVPArenafBgObject::arenaLevel)
        .text("arenaName", &PVPArenafBgObject::arenaName)
        .integer("arenaType", &PVPArenafBgObject::arenaType)
        .integer("arenaId", &PVPArenafBgObject::arenaId);
    return t;
  }();
  return table;
}

}  // namespace dorvane
