/*
 * Converts between UTF-8 bytes and code points. Length and dropLast both go through decode, so
 * malformed bytes neither count nor survive a cut.
 */
#include "engine/ui/Utf8.h"

namespace engine {

std::vector<char32_t> Utf8::decode(std::string_view s) {
  std::vector<char32_t> out;
  // The byte count is an upper bound, as each code point takes at least one byte.
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int n = 0;
    char32_t cp = 0, min = 0;
    if (c < 0x80) n = 1, cp = c;
    else if ((c & 0xE0) == 0xC0) n = 2, cp = c & 0x1F, min = 0x80;
    else if ((c & 0xF0) == 0xE0) n = 3, cp = c & 0x0F, min = 0x800;
    else if ((c & 0xF8) == 0xF0) n = 4, cp = c & 0x07, min = 0x10000;
    if (n == 0 || i + n > s.size()) {
      // A stray continuation byte or a sequence cut off by the end costs one byte, and decoding
      // resumes at the next.
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k < n; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
      cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      // Only the lead byte is skipped, so a good character after it is kept: E2 28 A1 still yields
      // "(".
      ++i;
      continue;
    }
    out.push_back(cp);
    i += n;
  }
  return out;
}

void Utf8::append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Utf8::encode(const std::vector<char32_t>& cps) {
  std::string out;
  out.reserve(cps.size());
  for (char32_t cp : cps) append(out, cp);
  return out;
}

std::size_t Utf8::length(std::string_view s) { return decode(s).size(); }

std::string Utf8::dropLast(std::string_view s) {
  auto cps = decode(s);
  if (!cps.empty()) cps.pop_back();
  return encode(cps);
}

}  // namespace engine
