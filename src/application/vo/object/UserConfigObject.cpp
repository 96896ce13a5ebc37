/*
 * Maps one JSON row of the per-level table to a record of whole numbers. All the records share a
 * single table of member pointers, built on the first call.
 */
#include "application/vo/object/UserConfigObject.h"

namespace dorvane {

UserConfigObject::UserConfigObject(const json& obj) { setObject(obj); }

const FieldTableBase& UserConfigObject::fieldTable() const {
  static const FieldTable<UserConfigObject> table = [] {
    FieldTable<UserConfigObject> t;
    // The five card experience columns are separate keys, cardExp1 to cardExp5, and not a list, so
    // a sixth would need both a new member and a new entry.
    t.integer("sysIndex", &UserConfigObject::sysIndex)
        .integer("userCost", &UserConfigObject::userCost)
        .integer("userExp", &UserConfigObject::userExp)
        .integer("cardSlot", &UserConfigObject::cardSlot)
        .integer("cardExp1", &UserConfigObject::cardExp1)
        .integer("cardExp2", &UserConfigObject::cardExp2)
        .integer("cardExp3", &UserConfigObject::cardExp3)
        .integer("cardExp4", &UserConfigObject::cardExp4)
        .integer("cardExp5", &UserConfigObject::cardExp5)
        .integer("pointMoney", &UserConfigObject::pointMoney)
        .integer("pointExp", &UserConfigObject::pointExp)
        .integer("cardId", &UserConfigObject::cardId);
    return t;
  }();
  return table;
}

}  // namespace dorvane
