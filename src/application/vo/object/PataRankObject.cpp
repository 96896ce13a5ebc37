/*
 * Maps the JSON keys of a tower ranking row to the record's fields. The table is built on the
 * first call and then shared by all records, since it holds member pointers and not values.
 */
#include "application/vo/object/PataRankObject.h"

namespace dorvane {

PataRankObject::PataRankObject(const json& obj) { setObject(obj); }

const FieldTableBase& PataRankObject::fieldTable() const {
  static const FieldTable<PataRankObject> table = [] {
    FieldTable<PataRankObject> t;
    t.integer("uId", &PataRankObject::uId)
        .text("uName", &PataRankObject::uName)
        .integer("icon", &PataRankObject::icon)
        .integer("level", &PataRankObject::level)
        .integer("rank", &PataRankObject::rank)
        .integer("tollgateLevel", &PataRankObject::tollgateLevel);
    return t;
  }();
  return table;
}

}  // namespace dorvane
