/*
 * Fills a label from its layout element and groups the digits of whole numbers on their way to the
 * screen. A static text gets its wording from the language data during setControlInfo and passes
 * through the same setText as later texts, so a word made of digits is grouped too. isStop is read
 * at each setText, so changing it leaves the text already shown as it is.
 */
#include "system/utils/tcontrol/TText.h"

#include "ResourceModule.h"
#include "system/utils/language/LanguageData.h"
#include "system/utils/tcontrol/data/LayoutAttr.h"

namespace dorvane {

void TText::setControlInfo(pugi::xml_node xml) {
  if (LayoutAttr::given(xml, "name")) setName(LayoutAttr::text(xml, "name"));
  placement_.arm(*this, LayoutAttr::number(xml, "x"), LayoutAttr::number(xml, "y"));
  font_size = LayoutAttr::text(xml, "font_size");
  // Name, position and font_size are taken before this check, so an element lacking one of these
  // four is still placed, but keeps the label's own format, size and touch setting.
  if (!LayoutAttr::given(xml, "text_type") || !LayoutAttr::given(xml, "font_type") ||
      !LayoutAttr::given(xml, "font_color") || !LayoutAttr::given(xml, "font_size"))
    return;
  // Texts draw in the embedded font whatever the element names.
  engine::TextFormat format;
  format.font = ResourceModule::nameFont;
  format.size = LayoutAttr::whole(xml, "font_size");
  format.color = LayoutAttr::colour(xml, "font_color").value_or(0x000000);
  setTextFormat(format);
  if (auto a = LayoutAttr::align(LayoutAttr::text(xml, "text_auto"))) setHAlign(*a);
  // Room for descenders the layout tool did not count.
  setSize(LayoutAttr::number(xml, "width"), LayoutAttr::number(xml, "height") + 10);
  setTouchable(false);
  if (LayoutAttr::text(xml, "text_type") == "static") {
    setWordWrap(true);
    if (xml.attribute("text_word")) setText(LanguageData::getInstance().getWord(LayoutAttr::text(xml, "text_word")));
  } else {
    setWordWrap(false);
  }
}

std::string TText::withSeparators(const std::string& text, bool* applied) {
  if (applied) *applied = false;
  std::size_t start = 0;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) start = 1;
  // Catches the empty text and a lone sign, which have no digits to cut.
  if (start == text.size()) return text;
  bool nonZero = false;
  for (std::size_t i = start; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return text;
    if (text[i] != '0') nonZero = true;
  }
  const std::string digits = text.substr(start);
  if (!nonZero || digits.size() <= 3) return text;
  std::string out = text.substr(0, start);
  // The first group takes the digits left over: "-1234567" has 7, so head is 1 and the result is
  // "-1,234,567"; "123456" divides evenly, starts with three and gives "123,456".
  const std::size_t head = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  out += digits.substr(0, head);
  for (std::size_t i = head; i < digits.size(); i += 3) out += "," + digits.substr(i, 3);
  if (applied) *applied = true;
  return out;
}

void TText::setText(const std::string& text) {
  bool applied = false;
  const std::string shown = isStop ? text : withSeparators(text, &applied);
  isCut = applied;
  engine::Label::setText(shown);
}

void TText::removeChildren(int beginIndex, int endIndex, bool dispose) {
  if (filter()) setFilter(nullptr);
  engine::Label::removeChildren(beginIndex, endIndex, dispose);
}

}  // namespace dorvane
