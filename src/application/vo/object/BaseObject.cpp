/*
 * Walks a plain object in key order and passes each pair to the record's field table; the rvalue
 * overload lets the table move values out.
 */
#include "application/vo/object/BaseObject.h"

namespace dorvane {

void BaseObject::setObject(const json& obj) {
  if (!obj.is_object()) return;
  const FieldTableBase& table = fieldTable();
  for (auto it = obj.begin(); it != obj.end(); ++it) table.apply(*this, it.key(), it.value());
}

void BaseObject::setObject(json&& obj) {
  if (!obj.is_object()) return;
  const FieldTableBase& table = fieldTable();
  for (auto it = obj.begin(); it != obj.end(); ++it) table.take(*this, it.key(), std::move(it.value()));
}

}  // namespace dorvane
