#include "engine/ui/TextRestrict.h"

#include <utility>

#include "engine/ui/Utf8.h"

namespace engine {

TextRestrict::TextRestrict(const std::string& pattern) : pattern_(pattern) {
  const std::vector<char32_t> cps = Utf8::decode(pattern);
  if (cps.empty()) return;
  std::size_t i = 0;
  bool allow = true;
  if (cps[0] == U'^') {
    allowByDefault_ = true;
    allow = false;
    i = 1;
  } else {
    allowByDefault_ = false;
  }
  // Reads one character at i, honouring a backslash; false at the end of the pattern.
  auto take = [&](char32_t& out, bool& escaped) {
    if (i >= cps.size()) return false;
    escaped = cps[i] == U'\\' && i + 1 < cps.size();
    if (escaped) ++i;
    out = cps[i++];
    return true;
  };
  while (i < cps.size()) {
    char32_t lo = 0;
    bool escaped = false;
    if (!take(lo, escaped)) break;
    if (!escaped && lo == U'^') {
      allow = !allow;
      continue;
    }
    char32_t hi = lo;
    // "a-z": a dash between two characters; a dash at the end is itself.
    if (i + 1 < cps.size() && cps[i] == U'-') {
      ++i;
      bool esc2 = false;
      take(hi, esc2);
      if (hi < lo) std::swap(lo, hi);
    }
    rules_.push_back({lo, hi, allow});
  }
}

bool TextRestrict::allows(char32_t cp) const {
  if (cp < 0x20 || cp == 0x7F) return false;
  bool ok = allowByDefault_;
  for (const Rule& r : rules_)
    if (cp >= r.lo && cp <= r.hi) ok = r.allow;
  return ok;
}

}  // namespace engine
