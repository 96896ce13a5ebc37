#pragma once
// The public fields of a value record, declared once per record type: each entry names a field
// and stores a plain value into it under the copy rule's conversions. BaseObject walks the table.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace dorvane {

class BaseObject;

class FieldTableBase {
 public:
  using json = nlohmann::json;
  virtual ~FieldTableBase() = default;

  // Stores the value into the field named `key`; false when the record has no such field.
  virtual bool apply(BaseObject& record, std::string_view key, const json& value) const = 0;
  // As apply, but a field that keeps the value as it was sent takes it over instead of copying it.
  virtual bool take(BaseObject& record, std::string_view key, json&& value) const = 0;
  virtual bool hasField(std::string_view key) const = 0;

  // The conversions of the copy rule.
  // Whole numbers: the numeric value cut toward zero and wrapped to 32 bits; a text that reads
  // as a number gives its value, any other text, null and non-finite values give 0.
  static int toInt32(const json& value);
  // Real numbers: the numeric value; unreadable text, null and non-finite values give 0.
  static double toReal(const json& value);
  // Text: a text as it is, a number in its decimal form, a flag as "true"/"false"; null gives "".
  static std::string toText(const json& value);
  // Flags: true/false, a number other than 0, "true"/"false" or a number in text, any other
  // non-empty text, and any list or object are true.
  static bool toTruth(const json& value);
  // A list of whole numbers; false (field left alone) when the value is not a list.
  static bool toIntList(const json& value, std::vector<int>& out);
};

template <typename T>
class FieldTable : public FieldTableBase {
 public:
  using Store = std::function<void(T&, const json&)>;

  FieldTable& integer(std::string name, int T::*member) {
    return custom(std::move(name), [member](T& r, const json& v) { r.*member = toInt32(v); });
  }
  FieldTable& real(std::string name, double T::*member) {
    return custom(std::move(name), [member](T& r, const json& v) { r.*member = toReal(v); });
  }
  FieldTable& text(std::string name, std::string T::*member) {
    return custom(std::move(name), [member](T& r, const json& v) { r.*member = toText(v); });
  }
  FieldTable& truth(std::string name, bool T::*member) {
    return custom(std::move(name), [member](T& r, const json& v) { r.*member = toTruth(v); });
  }
  FieldTable& intList(std::string name, std::vector<int> T::*member) {
    return custom(std::move(name), [member](T& r, const json& v) { toIntList(v, r.*member); });
  }
  // A field without a plain type (any value, an object) is kept as it was sent.
  FieldTable& plain(std::string name, json T::*member) {
    custom(name, [member](T& r, const json& v) { r.*member = v; });
    plain_[std::move(name)] = member;
    return *this;
  }
  // A property with a setter, or a field that needs its own conversion.
  FieldTable& custom(std::string name, Store store) {
    plain_.erase(name);
    entries_[std::move(name)] = std::move(store);
    return *this;
  }
  // Takes over the fields of a base record.
  template <typename Base>
  FieldTable& inherit(const FieldTable<Base>& base) {
    for (const auto& [name, store] : base.entries()) {
      // An init-capture: clang before 16 cannot capture a structured binding.
      entries_[name] = [store = store](T& r, const json& v) { store(static_cast<Base&>(r), v); };
      plain_.erase(name);
    }
    for (const auto& [name, member] : base.plainFields()) plain_[name] = member;
    return *this;
  }

  bool apply(BaseObject& record, std::string_view key, const json& value) const override {
    auto it = entries_.find(key);
    if (it == entries_.end()) return false;
    it->second(static_cast<T&>(record), value);
    return true;
  }
  bool take(BaseObject& record, std::string_view key, json&& value) const override {
    auto it = plain_.find(key);
    if (it == plain_.end()) return apply(record, key, value);
    static_cast<T&>(record).*(it->second) = std::move(value);
    return true;
  }
  bool hasField(std::string_view key) const override { return entries_.find(key) != entries_.end(); }
  const std::map<std::string, Store, std::less<>>& entries() const { return entries_; }
  const std::map<std::string, json T::*, std::less<>>& plainFields() const { return plain_; }

 private:
  std::map<std::string, Store, std::less<>> entries_;
  // The fields that keep a value as it was sent, which a taken value moves into.
  std::map<std::string, json T::*, std::less<>> plain_;
};

}  // namespace dorvane
