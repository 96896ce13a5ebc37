/*
 * Loads one VIP level from a JSON object: the constructor body passes it to setObject, and
 * fieldTable pairs each key with the member and value kind it fills.
 */
#include "application/vo/object/VipObject.h"

namespace dorvane {

VipObject::VipObject(const json& obj) { setObject(obj); }

const FieldTableBase& VipObject::fieldTable() const {
  // Built on the first call and then shared by every VipObject; it holds member pointers, not
  // values, so no instance is tied to it.
  static const FieldTable<VipObject> table = [] {
    FieldTable<VipObject> t;
    t.integer("vipLevel", &VipObject::vipLevel)
        .text("vipDesc", &VipObject::vipDesc)
        .integer("vipMoney", &VipObject::vipMoney)
        .integer("storeBiaoshi1", &VipObject::storeBiaoshi1)
        .integer("storeBiaoshi2", &VipObject::storeBiaoshi2)
        .integer("storeEquip1", &VipObject::storeEquip1)
        .integer("storeEquip2", &VipObject::storeEquip2)
        .integer("cardUpSale", &VipObject::cardUpSale)
        .integer("vitAdd", &VipObject::vitAdd)
        .integer("tollateAdd", &VipObject::tollateAdd);
    return t;
  }();
  return table;
}

}  // namespace dorvane
