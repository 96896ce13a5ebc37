/*
 * Turns the argument list into an AppOptions in one left-to-right pass. Options not given keep the
 * struct's defaults, and a repeated one takes its last value. The first bad argument ends the pass
 * with its reason in error, which success leaves untouched.
 */
#include "engine/runtime/AppOptions.h"

#include <cstdlib>

namespace engine {

namespace {
// Decimal only, and the whole string must be used up: "12a" fails at the 'a'. On failure out keeps
// its old value.
bool parseLong(const std::string& s, long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (!end || *end) return false;
  out = v;
  return true;
}
}  // namespace

const char* AppOptions::usage() {
  return "usage: dorvane [--headless] [--size WxH] [--window-scale S] [--frames N] [--screenshot FILE] [--app-dir DIR] "
         "[--storage DIR]";
}

std::optional<AppOptions> AppOptions::parse(const std::vector<std::string>& args, std::string& error) {
  AppOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the loop's own ++i then passes it. Whatever follows is taken,
    // even another option's name.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fixed-clock") {
      o.fixedClock = true;
    } else if (a == "--size") {
      if (!value(v)) return std::nullopt;
      auto x = v.find('x');
      long w = 0, h = 0;
      // For "768x1024", x is 3, giving "768" and "1024". A second 'x' stays in the height and
      // fails there.
      if (x == std::string::npos || !parseLong(v.substr(0, x), w) || !parseLong(v.substr(x + 1), h) || w < 16 ||
          h < 16 || w > 8192 || h > 8192) {
        error = "--size wants WxH, for example 768x1024";
        return std::nullopt;
      }
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else if (a == "--window-scale") {
      if (!value(v)) return std::nullopt;
      char* end = nullptr;
      const double s = std::strtod(v.c_str(), &end);
      // The range is tested negated so that NaN, which strtod accepts, is refused too.
      if (v.empty() || !end || *end || !(s >= 0.1 && s <= 4.0)) {
        error = "--window-scale wants a number from 0.1 to 4, for example 0.5";
        return std::nullopt;
      }
      o.windowScale = s;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      if (!parseLong(v, o.frames) || o.frames < 1) {
        error = "--frames wants a positive number";
        return std::nullopt;
      }
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else if (a == "--app-dir") {
      if (!value(o.appDir)) return std::nullopt;
    } else if (a == "--storage") {
      if (!value(o.storageDir)) return std::nullopt;
    } else {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace engine
