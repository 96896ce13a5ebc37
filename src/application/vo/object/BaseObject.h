#pragma once
// The base of every value record. The copy rule lays a plain object (a parsed reply block, or the
// attributes of a table row) over the record key by key: a key that names a public field or setter
// of the record is converted to the field's type and stored (setters run with their side effects);
// every other key is dropped. Each record type declares its fields once in a FieldTable.
//
// Records call setObject from their own constructor, since the field table is only complete
// once the record is.

#include <nlohmann/json.hpp>

#include "application/vo/object/FieldTable.h"

namespace dorvane {

class BaseObject {
 public:
  using json = nlohmann::json;

  virtual ~BaseObject() = default;

  // The copy rule. A value that is not an object (null, a number) copies nothing.
  void setObject(const json& obj);
  // The same, the values a field keeps as they were sent moved out of `obj` (left null there).
  void setObject(json&& obj);
  // Whether a key of a plain object would reach a field of this record.
  bool hasField(std::string_view key) const { return fieldTable().hasField(key); }

 protected:
  BaseObject() = default;
  BaseObject(const BaseObject&) = default;
  BaseObject& operator=(const BaseObject&) = default;

  virtual const FieldTableBase& fieldTable() const = 0;
};

}  // namespace dorvane
