/*
 * Loads a gift-list row into a record by pairing its JSON keys with members.
 */
#include "application/vo/object/GiftObject.h"

namespace dorvane {

GiftObject::GiftObject(const json& obj) { setObject(obj); }

const FieldTableBase& GiftObject::fieldTable() const {
  // Built on the first call and then shared by the records; it holds member pointers, not the
  // address of one record.
  static const FieldTable<GiftObject> table = [] {
    FieldTable<GiftObject> t;
    t.integer("giftId", &GiftObject::giftId)
        .text("title", &GiftObject::title)
        .integer("giftIcon", &GiftObject::giftIcon)
        .text("allot", &GiftObject::allot)
        .real("time", &GiftObject::time);
    return t;
  }();
  return table;
}

}  // namespace dorvane
