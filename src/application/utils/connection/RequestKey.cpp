#include "application/utils/connection/RequestKey.h"

#include <cmath>
#include <cstdint>

#include "engine/data/Json.h"
#include "engine/data/Md5.h"

namespace dorvane {

namespace {

bool wholeAndExact(double d) { return std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.007199254740992e15; }

// Ids and counts are often held as doubles: a whole one goes out without a fraction ("4101", not
// "4101.0"), as the key reads it, at any depth of a list or object.
RequestKey::json wireNumbers(const RequestKey::json& v) {
  if (v.is_number_float() && wholeAndExact(v.get<double>())) return static_cast<std::int64_t>(v.get<double>());
  if (v.is_array() || v.is_object()) {
    RequestKey::json out = v;
    for (auto& item : out) item = wireNumbers(item);
    return out;
  }
  return v;
}

}  // namespace

RequestKey::json RequestKey::encodeBody(const json& fields) {
  json body = json::object();
  if (!fields.is_object()) return body;
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const json v = wireNumbers(it.value());
    if (v.is_number() || v.is_string() || v.is_boolean()) body[it.key()] = v;
    else body[it.key()] = engine::dumpJson(v);
  }
  return body;
}

std::string RequestKey::text(const json* value) {
  if (!value) return "undefined";
  const json& v = *value;
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  if (v.is_null()) return "null";
  if (v.is_number_integer()) return engine::dumpJson(v);
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // A whole number in a real field still reads without a fraction: 3.0 is "3".
    if (wholeAndExact(d)) {
      return std::to_string(static_cast<std::int64_t>(d));
    }
    return engine::dumpJson(v);
  }
  return engine::dumpJson(v);
}

std::string RequestKey::compute(const json& body, const std::vector<std::string>& fields, std::string_view clientKey) {
  std::string source;
  for (const auto& name : fields) source += text(engine::findKey(body, name));
  source += clientKey;
  return engine::md5Hex(source);
}

}  // namespace dorvane
