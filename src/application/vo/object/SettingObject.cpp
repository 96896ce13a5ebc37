/*
 * Maps the keys of a settings menu row to its fields through one table, built on first use and
 * shared by all rows; type decides how name is used.
 */
#include "application/vo/object/SettingObject.h"

namespace dorvane {

SettingObject::SettingObject(const json& obj) { setObject(obj); }

const FieldTableBase& SettingObject::fieldTable() const {
  static const FieldTable<SettingObject> table = [] {
    FieldTable<SettingObject> t;
    t.integer("sid", &SettingObject::sid)
        .text("btn", &SettingObject::btn)
        .text("name", &SettingObject::name)
        .text("icon", &SettingObject::icon)
        .integer("type", &SettingObject::type);
    return t;
  }();
  return table;
}

}  // namespace dorvane
