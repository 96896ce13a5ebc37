#pragma once
// UTF-8 by code point, for text that players type: counting, cutting and rebuilding without ever
// splitting a character. Malformed bytes are dropped rather than passed on.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Utf8 {
 public:
  // The code points of s; bytes that do not form a valid sequence are skipped.
  static std::vector<char32_t> decode(std::string_view s);
  static void append(std::string& out, char32_t cp);
  static std::string encode(const std::vector<char32_t>& cps);
  // Number of code points.
  static std::size_t length(std::string_view s);
  // s without its last code point (empty stays empty).
  static std::string dropLast(std::string_view s);
};

}  // namespace engine
