/*
 * Reads numbers and switches out of outside text, and writes numbers back as text. The number
 * readers trim blanks, drop one leading plus and then require std::from_chars to use up the whole
 * rest, so "12px" gives nothing rather than 12. textToInt64 and textToBool fall back on
 * textToDouble, and doubleToInt64 holds the range check that integer reading and numberToText
 * share. Bad input comes back as an empty optional or an empty string.
 */
#include "engine/data/TextConvert.h"

#include <cctype>

#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Folds `a` alone, so `b` must already be lower case.
bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (x != b[i]) return false;
  }
  return true;
}

// from_chars takes no leading '+', which hand-written data does use.
std::string_view dropPlus(std::string_view t) {
  // The sign after a plus is checked so that "+-5" stays unreadable instead of turning into -5.
  if (t.size() > 1 && t[0] == '+' && t[1] != '-' && t[1] != '+') t.remove_prefix(1);
  return t;
}

}  // namespace

std::string lowerAscii(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values, which bytes of UTF-8 text can be where char is
  // signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trimText(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<double> textToDouble(std::string_view text) {
  std::string_view t = dropPlus(trimText(text));
  if (t.empty()) return std::nullopt;
  double value = 0.0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // from_chars itself accepts "inf" and "nan", hence the finite check.
  if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::int64_t> doubleToInt64(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  double whole = std::trunc(value);
  // 2^63 is exact as a double; anything at or above it does not fit.
  if (whole < -9223372036854775808.0 || whole >= 9223372036854775808.0) return std::nullopt;
  return static_cast<std::int64_t>(whole);
}

std::optional<std::int64_t> textToInt64(std::string_view text) {
  std::string_view t = dropPlus(trimText(text));
  if (t.empty()) return std::nullopt;
  // Integers first, so that large ids keep every digit.
  std::int64_t whole = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), whole);
  if (ec == std::errc() && end == t.data() + t.size()) return whole;
  // Falling through would let -9223372036854775809 round to -2^63 as a double and come back as a
  // different id.
  if (ec == std::errc::result_out_of_range) return std::nullopt;
  auto real = textToDouble(t);
  if (!real) return std::nullopt;
  return doubleToInt64(*real);
}

std::optional<bool> textToBool(std::string_view text) {
  std::string_view t = trimText(text);
  if (equalsNoCase(t, "true")) return true;
  if (equalsNoCase(t, "false")) return false;
  auto real = textToDouble(t);
  if (!real) return std::nullopt;
  return *real != 0.0;
}

std::string numberToText(double value) {
  if (!std::isfinite(value)) return {};
  if (value == std::trunc(value)) {
    if (auto whole = doubleToInt64(value)) return std::to_string(*whole);
  }
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return {};
  return std::string(buf, end);
}

}  // namespace engine
