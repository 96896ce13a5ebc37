#include "application/utils/connection/RequestKey.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/data/Json.h"
#include "engine/data/Md5.h"

namespace dorvane {

namespace {

using json = RequestKey::json;

bool wholeAndExact(double d) { return std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.007199254740992e15; }

// Ids and counts are often held as doubles: a whole one goes out without a fraction ("4101", not
// "4101.0"), as the key reads it.
std::optional<std::int64_t> wholeNumber(const json& v) {
  if (!v.is_number_float() || !wholeAndExact(v.get<double>())) return std::nullopt;
  return static_cast<std::int64_t>(v.get<double>());
}

// The same at any depth of a list or object.
json wireNumbers(const json& v) {
  if (auto n = wholeNumber(v)) return *n;
  if (v.is_array() || v.is_object()) {
    json out = v;
    for (auto& item : out) item = wireNumbers(item);
    return out;
  }
  return v;
}

// A scalar of the body, as it travels.
bool travelsAsItIs(const json& v) { return v.is_number() || v.is_string() || v.is_boolean(); }

void appendWhole(std::string& out, std::int64_t n) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

// Writes JSON values into one text with the library's own serializer, so escapes, invalid UTF-8
// and number forms come out exactly as dumpJson writes them.
class BodyWriter {
 public:
  explicit BodyWriter(std::string& out)
      : out_(out), serializer_(nlohmann::detail::output_adapter<char>(out), ' ', json::error_handler_t::replace) {}

  void value(const json& v) { serializer_.dump(v, false, false, 0); }

  void key(const std::string& name) {
    // Field names are identifiers; anything else takes the serializer's escapes.
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
      const auto u = static_cast<unsigned char>(c);
      return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
    });
    if (plain) {
      out_ += '"';
      out_ += name;
      out_ += '"';
    } else {
      value(json(name));
    }
  }

 private:
  std::string& out_;
  nlohmann::detail::serializer<json> serializer_;
};

}  // namespace

json RequestKey::encodeBody(const json& fields) {
  json body = json::object();
  if (!fields.is_object()) return body;
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const json v = wireNumbers(it.value());
    if (travelsAsItIs(v)) body[it.key()] = v;
    else body[it.key()] = engine::dumpJson(v);
  }
  return body;
}

std::string RequestKey::text(const json* value) {
  std::string out;
  appendText(out, value);
  return out;
}

void RequestKey::appendText(std::string& out, const json* value) {
  if (!value) {
    out += "undefined";
    return;
  }
  const json& v = *value;
  if (v.is_string()) out += v.get_ref<const std::string&>();
  else if (v.is_boolean()) out += v.get<bool>() ? "true" : "false";
  else if (v.is_null()) out += "null";
  else if (v.is_number_integer()) out += engine::dumpJson(v);
  // A whole number in a real field still reads without a fraction: 3.0 is "3".
  else if (auto n = wholeNumber(v)) appendWhole(out, *n);
  else out += engine::dumpJson(v);
}

std::string RequestKey::compute(const json& body, const std::vector<std::string>& fields, std::string_view clientKey) {
  std::string source;
  for (const auto& name : fields) appendText(source, engine::findKey(body, name));
  source += clientKey;
  return engine::md5Hex(source);
}

std::string RequestKey::bodyText(const json& fields) {
  if (!fields.is_object()) return "{}";
  std::string out;
  out.reserve(256);
  BodyWriter writer(out);
  out += '{';
  bool first = true;
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    if (!first) out += ',';
    first = false;
    writer.key(it.key());
    out += ':';
    const json& v = it.value();
    if (auto n = wholeNumber(v)) appendWhole(out, *n);
    else if (travelsAsItIs(v)) writer.value(v);
    else writer.value(json(engine::dumpJson(wireNumbers(v))));
  }
  out += '}';
  return out;
}

void RequestKey::appendBodyFieldText(std::string& out, const json& fields, std::string_view name) {
  const json* v = fields.is_object() ? engine::findKey(fields, name) : nullptr;
  // A scalar and null read the same before and after encoding; a list or object is signed as the
  // JSON text the body carries.
  if (!v || travelsAsItIs(*v) || v->is_null()) appendText(out, v);
  else out += engine::dumpJson(wireNumbers(*v));
}

template <typename Names>
std::string RequestKey::signOver(const json& fields, const Names& names, std::string_view clientKey) {
  std::string source;
  source.reserve(128);
  for (const auto& name : names) appendBodyFieldText(source, fields, name);
  source += clientKey;
  return engine::md5Hex(source);
}

std::string RequestKey::sign(const json& fields, std::initializer_list<std::string_view> names,
                             std::string_view clientKey) {
  return signOver(fields, names, clientKey);
}

std::string RequestKey::sign(const json& fields, const std::vector<std::string>& names, std::string_view clientKey) {
  return signOver(fields, names, clientKey);
}

}  // namespace dorvane
