#pragma once
// Reading JSON from outside (replies, tables, local files) without ever throwing. Servers and old
// files send numbers as text and switches as 0/1, so every typed read accepts both forms and falls
// back to the caller's default for anything else: a missing key, null, a wrong type, or a value
// that is not an object at all.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using json = nlohmann::json;

// Deepest nesting of arrays and objects accepted by parseJson; deeper text is refused so that no
// recursive walk over the value (dump, copies into records) can run out of stack.
inline constexpr int kMaxJsonDepth = 256;

// The parsed value, or empty for malformed text (a UTF-8 byte order mark is allowed).
std::optional<json> parseJson(std::string_view text);
// The same, filling `error` with the reason when the text is refused.
std::optional<json> parseJson(std::string_view text, std::string& error);

// Compact text for indent < 0, else pretty-printed. Invalid UTF-8 in strings is replaced, never
// thrown on.
std::string dumpJson(const json& value, int indent = -1);

// Conversions of one value. Numbers sent as text (" 7", "3.5") are read; the fraction of a real
// number is dropped for the integer forms; a value that does not fit gives the default.
int asInt(const json& value, int def = 0);
std::int64_t asInt64(const json& value, std::int64_t def = 0);
double asDouble(const json& value, double def = 0.0);
// true/false, 0/1 (any non-zero number is true), or the same as text ("true", "0").
bool asBool(const json& value, bool def = false);
// Text as it is; a number as its decimal text (12, not 12.0); a bool as "true"/"false".
std::string asString(const json& value, std::string_view def = {});

// The member of an object, or nullptr when `object` is no object or has no such key.
const json* findKey(const json& object, std::string_view key);
// Whether the object has the key with a value other than null.
bool hasKey(const json& object, std::string_view key);

int readInt(const json& object, std::string_view key, int def = 0);
std::int64_t readInt64(const json& object, std::string_view key, std::int64_t def = 0);
double readDouble(const json& object, std::string_view key, double def = 0.0);
bool readBool(const json& object, std::string_view key, bool def = false);
std::string readString(const json& object, std::string_view key, std::string_view def = {});
// The member when it is an array (readArray) or an object (readObject), else a shared empty one of
// that kind, so callers can iterate the result directly.
const json& readArray(const json& object, std::string_view key);
const json& readObject(const json& object, std::string_view key);

}  // namespace engine
