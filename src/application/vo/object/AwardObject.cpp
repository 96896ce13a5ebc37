/*
 * Fills a gain request from a plain object. The complete callback has no entry in the table, so a
 * key of that name is dropped and code has to set the function on the record itself.
 */
#include "application/vo/object/AwardObject.h"

namespace dorvane {

AwardObject::AwardObject(const json& obj) { setObject(obj); }

const FieldTableBase& AwardObject::fieldTable() const {
  static const FieldTable<AwardObject> table = [] {
    FieldTable<AwardObject> t;
    t.real("cardId", &AwardObject::cardId)
        .integer("type", &AwardObject::type)
        .integer("gold", &AwardObject::gold)
        .integer("exp", &AwardObject::exp)
        .text("msg", &AwardObject::msg)
        .text("title", &AwardObject::title);
    return t;
  }();
  return table;
}

}  // namespace dorvane
