/*
 * Tests and rewrites UTF-8 text without changing its input. Most of the tests trim ASCII white
 * space first, then either match a regular expression against the bytes or decode to UTF-16 units
 * and check those one by one. Results are new strings, while the views used inside point into the
 * caller's text and last no longer than the call. The patterns are function-local statics,
 * compiled on first use and then shared by later calls.
 */
#include "system/utils/tools/StringTools.h"

#include <cmath>
#include <regex>

#include "engine/data/TextConvert.h"

namespace dorvane {

namespace {

// These are all ASCII, and no byte of a multi-byte UTF-8 character equals one of them, so trimming
// cannot cut a character in half. Wide spaces such as U+3000 stay.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trimView(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && isSpace(s[b])) ++b;
  while (e > b && isSpace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// Changes A to Z alone and needs no locale; the bytes of multi-byte characters pass through
// untouched.
std::string asciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Decodes UTF-8 into UTF-16 units; a malformed sequence gives U+FFFD.
std::u16string units(std::string_view s) {
  std::u16string out;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    char32_t cp;
    std::size_t len;
    if (b < 0x80) cp = b, len = 1;
    else if ((b & 0xE0) == 0xC0) cp = b & 0x1F, len = 2;
    else if ((b & 0xF0) == 0xE0) cp = b & 0x0F, len = 3;
    else if ((b & 0xF8) == 0xF0) cp = b & 0x07, len = 4;
    else cp = 0xFFFD, len = 1;
    if (len > 1) {
      if (i + len > s.size()) {
        cp = 0xFFFD;
        len = 1;
      } else {
        for (std::size_t k = 1; k < len; ++k) {
          const auto c = static_cast<unsigned char>(s[i + k]);
          // A broken sequence uses up just its first byte, so the bytes after it are decoded
          // afresh: E4 41 42 gives U+FFFD, "A", "B".
          if ((c & 0xC0) != 0x80) {
            cp = 0xFFFD;
            len = 1;
            break;
          }
          cp = (cp << 6) | (c & 0x3F);
        }
      }
    }
    i += len;
    if (cp > 0xFFFF) {
      // Characters above U+FFFF need a surrogate pair. U+1F600 less 0x10000 is 0xF600, whose upper
      // ten bits give D83D and lower ten bits DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

bool allUnits(StringTools::Text s, bool (*test)(char16_t)) {
  if (!s) return false;
  const std::u16string u = units(trimView(*s));
  // A blank text has no unit that could fail the test, so it is refused here explicitly.
  if (u.empty()) return false;
  for (char16_t c : u)
    if (!test(c)) return false;
  return true;
}

bool matchesWhole(StringTools::Text s, const std::regex& re) {
  if (!s) return false;
  const std::string_view t = trimView(*s);
  return std::regex_match(t.begin(), t.end(), re);
}

bool isAsciiAlnum(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// The length in bytes of the UTF-8 character that starts at s[i].
std::size_t charLength(std::string_view s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  std::size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
  // A character cut off by the end of the text is shortened to the bytes left, so callers advance
  // exactly to the end and not past it.
  return i + len > s.size() ? s.size() - i : len;
}

}  // namespace

bool StringTools::equalsIgnoreCase(Text a, Text b) { return a && b && asciiLower(*a) == asciiLower(*b); }

bool StringTools::equals(Text a, Text b) { return a && b && *a == *b; }

bool StringTools::isEmail(Text s) {
  if (!s) return false;
  static const std::regex re(R"([\w.-]+@([\w-]+\.)+\w{2,4})");
  const std::string_view t = trimView(*s);
  return std::regex_search(t.begin(), t.end(), re);
}

bool StringTools::isNumber(Text s) {
  if (!s) return false;
  const std::string_view t = trimView(*s);
  if (t.empty()) return true;
  static const std::regex hex(R"(0[xX][0-9a-fA-F]+)");
  static const std::regex infinity(R"([+-]?Infinity)");
  if (std::regex_match(t.begin(), t.end(), hex) || std::regex_match(t.begin(), t.end(), infinity)) return true;
  // Digits may stand on either side of the point, so "5.", ".5" and "1e3" pass, but a lone "."
  // does not. A sign is allowed here, though not before the hexadecimal form above.
  static const std::regex decimal(R"([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)");
  return std::regex_match(t.begin(), t.end(), decimal);
}

bool StringTools::isNumber(const nlohmann::json& value) {
  if (value.is_null()) return false;
  if (value.is_number()) return !std::isnan(value.get<double>());
  // A boolean converts to 1 or 0, so both values count as numbers.
  if (value.is_boolean()) return true;
  if (value.is_string()) return isNumber(Text(value.get_ref<const std::string&>()));
  // A list converts through its text: empty is 0, one number is that number.
  if (value.is_array()) return value.empty() || (value.size() == 1 && isNumber(value[0]));
  return false;
}

bool StringTools::isDouble(Text s) {
  // Stricter than isNumber: a point needs digits on both sides and there is no exponent, so "5.",
  // ".5" and "1e3" fail, as does the empty text.
  static const std::regex re(R"([+-]?\d+(\.\d+)?)");
  return matchesWhole(s, re);
}

bool StringTools::isInteger(Text s) {
  static const std::regex re(R"([+-]?\d+)");
  return matchesWhole(s, re);
}

bool StringTools::isEnglish(Text s) {
  static const std::regex re(R"([A-Za-z]+)");
  return matchesWhole(s, re);
}

bool StringTools::isChinese(Text s) {
  // The range is wider than Chinese: Greek letters from capital alpha pass, and so do both halves
  // of a surrogate pair. U+FFFD, which stands for malformed bytes, lies above it and fails.
  return allUnits(s, [](char16_t c) { return c >= 0x0391 && c <= 0xFFE5; });
}

bool StringTools::isDoubleChar(Text s) {
  return allUnits(s, [](char16_t c) { return c > 0x00FF; });
}

bool StringTools::hasChineseChar(Text s) {
  if (!s) return false;
  for (char16_t c : units(trimView(*s)))
    if (c > 0x00FF) return true;
  return false;
}

bool StringTools::hasAccountChar(Text s, int len) {
  if (!s) return false;
  if (len < 10) len = 15;
  const std::string_view t = trimView(*s);
  // The extra 1 is the first character: with len 15, 16 characters pass and 17 do not. Counting
  // bytes is enough because non-ASCII characters are refused anyway.
  if (t.empty() || t.size() > static_cast<std::size_t>(len) + 1 || !isAsciiAlnum(t[0])) return false;
  for (char c : t.substr(1))
    if (!isAsciiAlnum(c) && c != '_' && c != '-') return false;
  return true;
}

bool StringTools::isURL(Text s) {
  if (!s) return false;
  static const std::regex re(R"(http://[a-z0-9]+\.[a-z0-9]+[/=?%\-&_~`@\[\]':+!]*[^<>"]*)");
  // The pattern lists lower-case letters only, so lowering the text first is what lets upper-case
  // addresses match.
  const std::string t = asciiLower(trimView(*s));
  return std::regex_match(t, re);
}

bool StringTools::isWhitespace(Text s) {
  if (!s || s->size() != 1) return false;
  const char c = (*s)[0];
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

std::optional<std::string> StringTools::trim(Text s) {
  if (!s) return std::nullopt;
  return std::string(trimView(*s));
}

std::optional<std::string> StringTools::ltrim(Text s) {
  if (!s) return std::nullopt;
  std::size_t b = 0;
  while (b < s->size() && isSpace((*s)[b])) ++b;
  return std::string(s->substr(b));
}

std::optional<std::string> StringTools::rtrim(Text s) {
  if (!s) return std::nullopt;
  std::size_t e = s->size();
  while (e > 0 && isSpace((*s)[e - 1])) --e;
  return std::string(s->substr(0, e));
}

bool StringTools::beginsWith(Text s, Text prefix) {
  // substr shortens its count to what is there, so a prefix longer than the text simply compares
  // unequal.
  return s && prefix && s->substr(0, prefix->size()) == *prefix;
}

bool StringTools::endsWith(Text s, Text suffix) {
  // The size check has to come first: with a longer suffix the unsigned subtraction would wrap and
  // substr would throw.
  return s && suffix && s->size() >= suffix->size() && s->substr(s->size() - suffix->size()) == *suffix;
}

std::string StringTools::remove(std::string_view s, std::string_view part) {
  if (part.empty()) return std::string(s);
  return replace(s, part, "");
}

std::string StringTools::replace(std::string_view s, std::string_view find, std::string_view with) {
  std::string out;
  if (find.empty()) {
    for (std::size_t i = 0; i < s.size();) {
      // Nothing is added before the first character or after the last: "abc" with "-" gives
      // "a-b-c". Going by charLength keeps multi-byte characters whole.
      if (i > 0) out.append(with);
      const std::size_t len = charLength(s, i);
      out.append(s.substr(i, len));
      i += len;
    }
    return out;
  }
  std::size_t at = 0;
  while (true) {
    const std::size_t hit = s.find(find, at);
    if (hit == std::string_view::npos) break;
    out.append(s.substr(at, hit - at));
    out.append(with);
    // The search resumes behind the match in the source text, so inserted text is not searched
    // again and the loop ends even if the replacement contains the search text. Replacing "aa" by
    // "b" in "aaa" gives "ba".
    at = hit + find.size();
  }
  out.append(s.substr(at));
  return out;
}

std::string StringTools::utf16to8(std::u16string_view s) {
  std::string out;
  for (char16_t c : s) {
    if (c >= 1 && c <= 127) {
      out.push_back(static_cast<char>(c));
    } else if (c > 2047) {
      out.push_back(static_cast<char>(0xE0 | ((c >> 12) & 0x0F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xC0 | ((c >> 6) & 0x1F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::u16string StringTools::utf8to16(std::string_view s) {
  std::u16string out;
  auto at = [&](std::size_t i) -> unsigned { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned b = at(i);
    // The upper four bits of the first byte tell the length. Values 8 to 11 are continuation bytes
    // and 15 starts a four-byte sequence; both reach the default, so a four-byte character yields
    // nothing. Surrogate halves written by utf16to8 take three bytes each and come back unchanged.
    switch (b >> 4) {
      case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7:
        out.push_back(static_cast<char16_t>(b));
        i += 1;
        break;
      case 12: case 13:
        out.push_back(static_cast<char16_t>(((b & 0x1F) << 6) | (at(i + 1) & 0x3F)));
        i += 2;
        break;
      case 14:
        out.push_back(static_cast<char16_t>(((b & 0x0F) << 12) | ((at(i + 1) & 0x3F) << 6) | (at(i + 2) & 0x3F)));
        i += 3;
        break;
      default:
        i += 1;
        break;
    }
  }
  return out;
}

std::string StringTools::escapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // One pass over the input, so the ampersands it writes are not escaped again, while one already
  // in the input is, even if it begins an entity.
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace dorvane
