/*
 * Builds a sign-in day either from JSON, which may carry the state, or from a table row, which may
 * not.
 */
#include "application/vo/object/SigninObject.h"

#include "application/vo/object/TableRow.h"

namespace dorvane {

SigninObject::SigninObject(const json& obj) { setObject(obj); }

std::shared_ptr<SigninObject> SigninObject::fromRow(pugi::xml_node row) {
  auto day = std::make_shared<SigninObject>();
  // state is left out of the names, so a row attribute called state is ignored and the field stays
  // 0 until it is set elsewhere.
  TableRow::fill(*day, row, {"awardId", "awardIcon", "loginDay", "award"});
  return day;
}

const FieldTableBase& SigninObject::fieldTable() const {
  static const FieldTable<SigninObject> table = [] {
    FieldTable<SigninObject> t;
    t.integer("awardId", &SigninObject::awardId)
        .integer("awardIcon", &SigninObject::awardIcon)
        .integer("loginDay", &SigninObject::loginDay)
        .text("award", &SigninObject::award)
        .integer("state", &SigninObject::state);
    return t;
  }();
  return table;
}

}  // namespace dorvane
