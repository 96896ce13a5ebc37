/*
 * Finds a text by its key and fills its numbered placeholders; texts that don't come from the
 * table can go straight to the filling step.
 */
#include "system/utils/language/LocaleWords.h"

#include "system/utils/tools/StringTools.h"

namespace dorvane {

LocaleWords& LocaleWords::getInstance() {
  static LocaleWords instance;
  return instance;
}

std::string LocaleWords::getWord(std::string_view key, const std::vector<std::string>& args) const {
  if (words_) {
    auto it = words_->find(std::string(key));
    if (it != words_->end() && !it->second.empty()) return conectWords(it->second, args);
  }
  return std::string(key);
}

std::string LocaleWords::conectWords(std::string_view text, const std::vector<std::string>& args) const {
  std::string out(text);
  // Placeholders count from 1, so args[0] fills "<!1@>". Each pass works on the previous result,
  // so placeholders inside an inserted argument are open to later passes.
  for (std::size_t i = 0; i < args.size(); ++i)
    out = StringTools::replace(out, checkCode1 + std::to_string(i + 1) + checkCode2, args[i]);
  return out;
}

std::string LocaleWords::conectWord(std::string_view text, std::string_view arg) const {
  return StringTools::replace(text, checkCode1 + "1" + checkCode2, arg);
}

}  // namespace dorvane
