#pragma once
// The characters a text input accepts, written as characters and ranges: "0-9", "a-zA-Z0-9_".
// A "^" switches to excluding the characters that follow it and another switches back, so "^0-9"
// takes anything but digits and "a-z^q" the small letters but q. A backslash makes "-", "^" and
// "\" literal. An empty pattern accepts every character. Control characters are never accepted.

#include <string>
#include <vector>

namespace engine {

class TextRestrict {
 public:
  TextRestrict() = default;
  explicit TextRestrict(const std::string& pattern);

  bool allows(char32_t cp) const;
  const std::string& pattern() const { return pattern_; }
  bool empty() const { return pattern_.empty(); }

 private:
  struct Rule {
    char32_t lo, hi;
    bool allow;
  };
  std::string pattern_;
  std::vector<Rule> rules_;
  bool allowByDefault_ = true;
};

}  // namespace engine
