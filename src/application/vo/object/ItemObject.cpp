/*
 * Loads a prop record from JSON through a table of keys and members.
 */
#include "application/vo/object/ItemObject.h"

namespace dorvane {

ItemObject::ItemObject(const json& obj) { setObject(obj); }

const FieldTableBase& ItemObject::fieldTable() const {
  static const FieldTable<ItemObject> table = [] {
    FieldTable<ItemObject> t;
    // The owned count is mapped beside the descriptive columns, so the same setObject path can
    // take a num key from JSON.
    t.integer("propId", &ItemObject::propId)
        .text("propName", &ItemObject::propName)
        .integer("type", &ItemObject::type)
        .integer("propIcon", &ItemObject::propIcon)
        .text("description", &ItemObject::description)
        .integer("state", &ItemObject::state)
        .integer("num", &ItemObject::num);
    return t;
  }();
  return table;
}

}  // namespace dorvane
