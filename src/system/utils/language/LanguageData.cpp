/*
 * Looks a text up by scanning the word table on each call and gives the text back unchanged when
 * there is no usable table or translation.
 */
#include "system/utils/language/LanguageData.h"

#include "engine/data/Xml.h"

namespace dorvane {

LanguageData& LanguageData::getInstance() {
  static LanguageData instance;
  return instance;
}

void LanguageData::getData(std::shared_ptr<const engine::XmlDocument> xml, const std::string& locale) {
  table_ = std::move(xml);
  locale_ = locale;
}

std::string LanguageData::getWord(const std::string& word, const std::string& sourceLocale) const {
  if (!table_ || !table_->ok()) return word;
  for (const pugi::xml_node entry : engine::descendants(table_->document(), "word")) {
    const pugi::xml_attribute source = entry.attribute(sourceLocale.c_str());
    if (!source || word != source.value()) continue;
    // A match without the current locale's attribute doesn't end the search, since a later
    // duplicate entry may still supply it.
    const pugi::xml_attribute target = entry.attribute(locale_.c_str());
    if (target) return target.value();
  }
  return word;
}

}  // namespace dorvane
