/*
 * Fills a rival record from a JSON object by tying each key to a member of the same name. The
 * line-up heads are kept as raw JSON, which needs a custom entry that copies the value whatever
 * its shape.
 */
#include "application/vo/object/PVPRivalObject.h"

#include "engine/data/Json.h"

namespace dorvane {

PVPRivalObject::PVPRivalObject(const json& obj) { setObject(obj); }

const FieldTableBase& PVPRivalObject::fieldTable() const {
  static const FieldTable<PVPRivalObject> table = [] {
    FieldTable<PVPRivalObject> t;
    t.integer("uId", &PVPRivalObject::uId)
        .text("uName", &PVPRivalObject::uName)
        .integer("icon", &PVPRivalObject::icon)
        .integer("level", &PVPRivalObject::level)
        .real("win", &PVPRivalObject::win)
        .integer("rank", &PVPRivalObject::rank)
        .integer("num", &PVPRivalObject::num)
        .integer("gender", &PVPRivalObject::gender)
        .custom("layoutTempl", [](PVPRivalObject& r, const json& v) { r.layoutTempl = v; });
    return t;
  }();
  return table;
}

}  // namespace dorvane
