/*
 * Loads an activity-table row from JSON through a table of keys and members.
 */
#include "application/vo/object/OpenServiceObject.h"

namespace dorvane {

OpenServiceObject::OpenServiceObject(const json& obj) { setObject(obj); }

const FieldTableBase& OpenServiceObject::fieldTable() const {
  static const FieldTable<OpenServiceObject> table = [] {
    FieldTable<OpenServiceObject> t;
    // isTrue has no entry, so loading a row does not set the hint; it starts false and must be set
    // separately. The four times are read as doubles, which hold whole numbers exactly up to 2^53,
    // well past the range of a 32-bit int.
    t.integer("activityId", &OpenServiceObject::activityId)
        .text("activityName", &OpenServiceObject::activityName)
        .integer("activityImg", &OpenServiceObject::activityImg)
        .integer("activityPos", &OpenServiceObject::activityPos)
        .text("activityDesc", &OpenServiceObject::activityDesc)
        .integer("serverId", &OpenServiceObject::serverId)
        .integer("timeType", &OpenServiceObject::timeType)
        .real("stime", &OpenServiceObject::stime)
        .real("etime", &OpenServiceObject::etime)
        .real("uptime", &OpenServiceObject::uptime)
        .real("downtime", &OpenServiceObject::downtime)
        .text("papram", &OpenServiceObject::papram)
        .integer("state", &OpenServiceObject::state)
        .text("url", &OpenServiceObject::url)
        .integer("activityOrder", &OpenServiceObject::activityOrder);
    return t;
  }();
  return table;
}

}  // namespace dorvane
