#pragma once
// The word lookup that layout texts pass through. The word table has the form of
// config/language.xml: a root "packs" of "word" elements with one attribute per locale ("zh",
// "tw", "en"). No part of the start-up hands a table over, so lookups give their text back and
// the layout's Chinese texts show as written.

#include <memory>
#include <string>

#include "engine/data/XmlDocument.h"

namespace dorvane {

class LanguageData {
 public:
  static LanguageData& getInstance();
  LanguageData(const LanguageData&) = delete;
  LanguageData& operator=(const LanguageData&) = delete;

  // Sets the word table and the current locale; null clears the table.
  void getData(std::shared_ptr<const engine::XmlDocument> xml, const std::string& locale = "zh");
  const std::string& locale() const { return locale_; }

  // The current locale's text of the first word entry (document order, any depth) whose
  // `sourceLocale` attribute is `word` and that has an attribute for the current locale, even an
  // empty one; otherwise the word itself.
  std::string getWord(const std::string& word, const std::string& sourceLocale = "zh") const;

 private:
  LanguageData() = default;
  std::shared_ptr<const engine::XmlDocument> table_;
  std::string locale_ = "zh";
};

}  // namespace dorvane
