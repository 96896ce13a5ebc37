/*
 * Keeps plain JSON keys and typed values in two separate stores, so one key may sit in both;
 * setting a key again replaces its value in that store.
 */
#include "application/event/Payload.h"

namespace dorvane {

// Null leaves the payload empty, while 5 becomes {"data": 5}.
Payload::Payload(json plain) : plain_(json::object()) {
  if (plain.is_object()) plain_ = std::move(plain);
  else if (!plain.is_null()) plain_["data"] = std::move(plain);
}

Payload Payload::named(std::string name) {
  Payload p;
  p.plain_["name"] = std::move(name);
  return p;
}

Payload& Payload::with(const std::string& key, json value) {
  plain_[key] = std::move(value);
  return *this;
}

const Payload::json& Payload::value(std::string_view key) const {
  // Absent keys share this one null, so the returned reference stays valid; only hasPlain tells an
  // absent key from a stored null.
  static const json kNull;
  auto it = plain_.find(key);
  return it == plain_.end() ? kNull : *it;
}

bool Payload::hasPlain(std::string_view key) const { return plain_.find(key) != plain_.end(); }

const std::string& Payload::name() const {
  static const std::string kNone;
  const json& n = value("name");
  return n.is_string() ? n.get_ref<const std::string&>() : kNone;
}

Payload& Payload::withAny(const std::string& key, std::any value) {
  any_[key] = std::move(value);
  return *this;
}

bool Payload::hasAny(std::string_view key) const { return any_.find(key) != any_.end(); }

const std::any* Payload::findAny(std::string_view key) const {
  auto it = any_.find(key);
  return it == any_.end() ? nullptr : &it->second;
}

}  // namespace dorvane
