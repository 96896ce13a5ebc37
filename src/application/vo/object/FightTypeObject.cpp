/*
 * Fills the record from JSON through its field table; data has its own conversion because it holds
 * a Payload.
 */
#include "application/vo/object/FightTypeObject.h"

namespace dorvane {

FightTypeObject::FightTypeObject(const json& obj) { setObject(obj); }

const FieldTableBase& FightTypeObject::fieldTable() const {
  static const FieldTable<FightTypeObject> table = [] {
    FieldTable<FightTypeObject> t;
    t.text("name", &FightTypeObject::name)
        .text("tollgateName", &FightTypeObject::tollgateName)
        .integer("type", &FightTypeObject::type)
        .integer("startType", &FightTypeObject::startType)
        .custom("data", [](FightTypeObject& r, const json& v) {
          // Null clears data, so it ends up empty and not as a Payload made from null.
          if (v.is_null()) r.data.reset();
          else r.data = Payload(v);
        });
    return t;
  }();
  return table;
}

}  // namespace dorvane
