/*
 * Fills an owned copy from a plain object, with a table holding nothing beyond the shared owned
 * fields.
 */
#include "application/vo/object/BaseCardObject.h"

namespace dorvane {

BaseCardObject::BaseCardObject(const json& obj) { setObject(obj); }

const FieldTableBase& BaseCardObject::fieldTable() const {
  static const FieldTable<BaseCardObject> table = [] {
    FieldTable<BaseCardObject> t;
    addOwnedFields(t);
    return t;
  }();
  return table;
}

}  // namespace dorvane
