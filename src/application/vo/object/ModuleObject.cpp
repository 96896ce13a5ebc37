/*
 * Loads a screen-table row from JSON through a table of keys and members.
 */
#include "application/vo/object/ModuleObject.h"

namespace dorvane {

// The member defaults, such as type 1, are already in place when setObject runs.
ModuleObject::ModuleObject(const json& obj) { setObject(obj); }

const FieldTableBase& ModuleObject::fieldTable() const {
  static const FieldTable<ModuleObject> table = [] {
    FieldTable<ModuleObject> t;
    t.text("name", &ModuleObject::name)
        .text("className", &ModuleObject::className)
        .text("mediator", &ModuleObject::mediator)
        .integer("level", &ModuleObject::level)
        .integer("type", &ModuleObject::type)
        .text("openEvent", &ModuleObject::openEvent);
    return t;
  }();
  return table;
}

}  // namespace dorvane
