#pragma once
// The word table whose texts carry numbered placeholders "<!1@>", "<!2@>", ... While no table is
// set, every lookup gives its key back.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/data/TextConvert.h"

namespace dorvane {

class LocaleWords {
 public:
  static LocaleWords& getInstance();
  LocaleWords(const LocaleWords&) = delete;
  LocaleWords& operator=(const LocaleWords&) = delete;

  // The placeholder markers.
  std::string checkCode1 = "<!";
  std::string checkCode2 = "@>";

  void setValue(std::map<std::string, std::string> words) { words_ = std::move(words); }
  bool hasTable() const { return words_.has_value(); }

  // The key's text with placeholder n replaced by argument n; the key itself when the table has
  // no non-empty text for it.
  std::string getWord(std::string_view key, const std::vector<std::string>& args = {}) const;
  template <typename... Args>
  std::string getWord(std::string_view key, const Args&... args) const {
    return getWord(key, std::vector<std::string>{toText(args)...});
  }
  template <typename... Args>
  std::string connectWords(std::string_view text, const Args&... args) const {
    return conectWords(text, std::vector<std::string>{toText(args)...});
  }
  std::string conectWords(std::string_view text, const std::vector<std::string>& args) const;
  // Placeholder 1 only; the others stay.
  std::string conectWord(std::string_view text, std::string_view arg) const;

 private:
  LocaleWords() = default;

  static std::string toText(std::string_view s) { return std::string(s); }
  static std::string toText(const std::string& s) { return s; }
  static std::string toText(const char* s) { return s ? std::string(s) : std::string(); }
  template <typename N, typename = std::enable_if_t<std::is_arithmetic_v<N>>>
  static std::string toText(N n) {
    if constexpr (std::is_integral_v<N>) return std::to_string(n);
    else return engine::numberToText(static_cast<double>(n));
  }

  std::optional<std::map<std::string, std::string>> words_;
};

}  // namespace dorvane
