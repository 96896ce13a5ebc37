#pragma once
// Text tests and rewrites: e-mail, numbers, letters, Chinese characters, account names, web
// addresses, trimming, prefixes and suffixes, literal replacement, and conversion between UTF-16
// text and UTF-8 byte text. Texts are UTF-8; the character tests look at UTF-16 units, as the
// game's texts count characters. A null text (std::nullopt) fails every test.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace dorvane {

class StringTools {
 public:
  using Text = std::optional<std::string_view>;

  StringTools() = delete;

  // Text from outside (players, the server) made safe to put inside an HTML text.
  static std::string escapeHtml(std::string_view text);
  static bool equalsIgnoreCase(Text a, Text b);
  static bool equals(Text a, Text b);
  // Not anchored: true when an address stands anywhere in the trimmed text.
  static bool isEmail(Text s);
  // True unless the value converts to not-a-number; the empty text counts as 0.
  static bool isNumber(Text s);
  static bool isNumber(const nlohmann::json& value);
  static bool isDouble(Text s);
  static bool isInteger(Text s);
  static bool isEnglish(Text s);
  // Every unit between U+0391 and U+FFE5.
  static bool isChinese(Text s);
  // Every unit above U+00FF.
  static bool isDoubleChar(Text s);
  static bool hasChineseChar(Text s);
  // One ASCII letter or digit, then 0 to len of letters, digits, "_" and "-"; a len below 10
  // counts as 15.
  static bool hasAccountChar(Text s, int len = 15);
  // Plain http addresses only.
  static bool isURL(Text s);
  // Exactly one space, tab, CR, LF or form feed.
  static bool isWhitespace(Text s);

  static std::optional<std::string> trim(Text s);
  static std::optional<std::string> ltrim(Text s);
  static std::optional<std::string> rtrim(Text s);
  static bool beginsWith(Text s, Text prefix);
  static bool endsWith(Text s, Text suffix);
  static std::string remove(std::string_view s, std::string_view part);
  // Every occurrence, left to right without overlap; the search text is literal. An empty search
  // text puts the replacement between every two characters.
  static std::string replace(std::string_view s, std::string_view find, std::string_view with);

  // The UTF-8 bytes of UTF-16 text, one char per byte (a unit 0 becomes C0 80, and each half of a
  // surrogate pair is encoded by itself).
  static std::string utf16to8(std::u16string_view s);
  // The UTF-16 text that a text of UTF-8 bytes encodes; stray continuation bytes are skipped and
  // a byte missing at the end counts as 0.
  static std::u16string utf8to16(std::string_view s);
};

}  // namespace dorvane
