/*
 * Maps the JSON entry of a server area to its fields.
 */
#include "application/vo/object/ServerObject.h"

#include "engine/data/Json.h"

namespace dorvane {

ServerObject::ServerObject(const json& obj) { setObject(obj); }

const FieldTableBase& ServerObject::fieldTable() const {
  static const FieldTable<ServerObject> table = [] {
    FieldTable<ServerObject> t;
    // The two times use custom entries because the integer entries here serve int members. A
    // 32-bit count of seconds ends at 2147483647, so these values go through asInt64 into 64-bit
    // fields.
    t.integer("sId", &ServerObject::sId)
        .text("sName", &ServerObject::sName)
        .text("sIP", &ServerObject::sIP)
        .text("sHost", &ServerObject::sHost)
        .integer("order", &ServerObject::order)
        .integer("stat", &ServerObject::stat)
        .integer("load", &ServerObject::load)
        .custom("cTime", [](ServerObject& r, const json& v) { r.cTime = engine::asInt64(v, 0); })
        .custom("uTime", [](ServerObject& r, const json& v) { r.uTime = engine::asInt64(v, 0); });
    return t;
  }();
  return table;
}

}  // namespace dorvane
