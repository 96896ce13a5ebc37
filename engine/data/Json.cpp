/*
 * Parses and writes JSON without letting the library's exceptions out, and reads values leniently.
 * parseJson() checks nesting first and then runs the parser. The as* functions switch on the
 * stored type of one value and convert it, or return the default. The read* functions look a
 * member up with findKey() and pass it to the matching as* function, so a missing key and an
 * unusable value end in the same default.
 */
#include "engine/data/Json.h"

#include <exception>
#include <limits>

#include "engine/data/TextConvert.h"

namespace engine {

namespace {

// Measures nesting before the parser builds anything, skipping brackets inside strings.
bool nestingWithin(std::string_view text, int limit) {
  // Counts open brackets: "[[1]]" reaches 2, so a limit of 1 refuses it at the second bracket.
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string,
      // while a quote after an escaped backslash does.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      // Surplus or mismatched closing brackets are not refused here; json::parse reports them.
      --depth;
    }
  }
  return true;
}

// Static, so the reference readArray() returns stays valid after the call; emptyObject() does the
// same for readObject().
const json& emptyArray() {
  static const json value = json::array();
  return value;
}

const json& emptyObject() {
  static const json value = json::object();
  return value;
}

}  // namespace

std::optional<json> parseJson(std::string_view text, std::string& error) {
  error.clear();
  // Must come before the parse: 256 levels pass, and the 257th is refused before any value is
  // built.
  if (!nestingWithin(text, kMaxJsonDepth)) {
    error = "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return std::nullopt;
  }
  try {
    return json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "JSON could not be parsed";
  }
  return std::nullopt;
}

std::optional<json> parseJson(std::string_view text) {
  std::string ignored;
  return parseJson(text, ignored);
}

std::string dumpJson(const json& value, int indent) {
  try {
    // The `false` leaves non-ASCII characters as UTF-8 instead of escaping them.
    return value.dump(indent, ' ', false, json::error_handler_t::replace);
  } catch (...) {
    return "null";
  }
}

std::int64_t asInt64(const json& value, std::int64_t def) {
  switch (value.type()) {
    case json::value_t::number_integer:
      return value.get<std::int64_t>();
    case json::value_t::number_unsigned: {
      // The parser stores non-negative integers as unsigned, so a plain 7 arrives here too. Values
      // above 9223372036854775807 would not survive the cast and give the default.
      auto u = value.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return def;
      return static_cast<std::int64_t>(u);
    }
    case json::value_t::number_float:
      return doubleToInt64(value.get<double>()).value_or(def);
    case json::value_t::boolean:
      return value.get<bool>() ? 1 : 0;
    case json::value_t::string:
      return textToInt64(value.get_ref<const std::string&>()).value_or(def);
    default:
      return def;
  }
}

// Converts through asInt64() with the smallest 64-bit value as the mark for "not readable". That
// value lies outside the int range anyway, so no usable number is lost. With a 32-bit int,
// 3000000000 fails the range test and gives `def` instead of wrapping.
int asInt(const json& value, int def) {
  constexpr std::int64_t kMissing = std::numeric_limits<std::int64_t>::min();
  std::int64_t v = asInt64(value, kMissing);
  if (v == kMissing || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return def;
  return static_cast<int>(v);
}

double asDouble(const json& value, double def) {
  switch (value.type()) {
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
      // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
      return value.get<double>();
    case json::value_t::boolean:
      return value.get<bool>() ? 1.0 : 0.0;
    case json::value_t::string:
      return textToDouble(value.get_ref<const std::string&>()).value_or(def);
    default:
      return def;
  }
}

bool asBool(const json& value, bool def) {
  switch (value.type()) {
    case json::value_t::boolean:
      return value.get<bool>();
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
      // Compared as a real number, so 0.5 is true, whereas asInt() would drop it to 0.
      return value.get<double>() != 0.0;
    case json::value_t::string:
      return textToBool(value.get_ref<const std::string&>()).value_or(def);
    default:
      return def;
  }
}

std::string asString(const json& value, std::string_view def) {
  switch (value.type()) {
    case json::value_t::string:
      return value.get<std::string>();
    case json::value_t::number_integer:
      return std::to_string(value.get<std::int64_t>());
    // Kept apart from the signed case so that values above the signed 64-bit maximum print as they
    // are, not as negative numbers.
    case json::value_t::number_unsigned:
      return std::to_string(value.get<std::uint64_t>());
    case json::value_t::number_float:
      return numberToText(value.get<double>());
    case json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    default:
      return std::string(def);
  }
}

// The pointer refers into `object` and is good only while that member exists. A member holding
// null is still found; hasKey() is the one that treats it as absent.
const json* findKey(const json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  if (it == object.end()) return nullptr;
  return &*it;
}

bool hasKey(const json& object, std::string_view key) {
  const json* v = findKey(object, key);
  return v != nullptr && !v->is_null();
}

int readInt(const json& object, std::string_view key, int def) {
  const json* v = findKey(object, key);
  // A member holding null reaches asInt(), whose default branch returns `def`, the same result as
  // for a missing key.
  return v ? asInt(*v, def) : def;
}

std::int64_t readInt64(const json& object, std::string_view key, std::int64_t def) {
  const json* v = findKey(object, key);
  return v ? asInt64(*v, def) : def;
}

double readDouble(const json& object, std::string_view key, double def) {
  const json* v = findKey(object, key);
  return v ? asDouble(*v, def) : def;
}

bool readBool(const json& object, std::string_view key, bool def) {
  const json* v = findKey(object, key);
  return v ? asBool(*v, def) : def;
}

std::string readString(const json& object, std::string_view key, std::string_view def) {
  const json* v = findKey(object, key);
  return v ? asString(*v, def) : std::string(def);
}

// Returns a reference into `object`, or to the shared empty array, without copying. The caller
// must keep `object` alive and unchanged while using it, so a temporary must not be passed if the
// result is kept. The same holds for readObject().
const json& readArray(const json& object, std::string_view key) {
  const json* v = findKey(object, key);
  return v && v->is_array() ? *v : emptyArray();
}

const json& readObject(const json& object, std::string_view key) {
  const json* v = findKey(object, key);
  return v && v->is_object() ? *v : emptyObject();
}

}  // namespace engine
