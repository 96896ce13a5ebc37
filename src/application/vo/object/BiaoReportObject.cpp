/*
 * Fills an escort report from a plain object. The keys must match the table's spelling, "falg"
 * included, or the value is dropped; ctime is kept as text here, not as a number.
 */
#include "application/vo/object/BiaoReportObject.h"

namespace dorvane {

BiaoReportObject::BiaoReportObject(const json& obj) { setObject(obj); }

const FieldTableBase& BiaoReportObject::fieldTable() const {
  static const FieldTable<BiaoReportObject> table = [] {
    using R = BiaoReportObject;
    FieldTable<R> t;
    t.real("infoId", &R::infoId)
        .integer("level", &R::level)
        .integer("rivalId", &R::rivalId)
        .text("rivalName", &R::rivalName)
        .integer("rivalLevel", &R::rivalLevel)
        .text("rivalIcon", &R::rivalIcon)
        .integer("type", &R::type)
        .integer("falg", &R::falg)
        .text("ctime", &R::ctime);
    return t;
  }();
  return table;
}

}  // namespace dorvane
