/*
 * Turns an element into font, alignment and size settings; the text itself arrives later, for HTML
 * through setHtmlText.
 */
#include "system/utils/tools/StringTools.h"
#include "system/utils/tcontrol/TScrollText.h"

#include "system/utils/tcontrol/data/LayoutAttr.h"

namespace dorvane {

void TScrollText::setControlInfo(pugi::xml_node xml) {
  if (LayoutAttr::given(xml, "name")) setName(LayoutAttr::text(xml, "name"));
  placement_.arm(*this, LayoutAttr::number(xml, "x"), LayoutAttr::number(xml, "y"));
  font_size = LayoutAttr::text(xml, "font_size");
  // Starts from the present format, so an element that yields no colour keeps the one in force.
  engine::TextFormat format = textFormat();
  format.font = "nameFont";
  format.size = LayoutAttr::whole(xml, "font_size");
  format.color = LayoutAttr::colour(xml, "font_color").value_or(format.color);
  setTextFormat(format);
  if (auto a = LayoutAttr::align(LayoutAttr::text(xml, "text_auto"))) setHAlign(*a);
  setLeading(8);
  setSize(LayoutAttr::number(xml, "width"), LayoutAttr::number(xml, "height"));
}

void TScrollText::setHtmlText(const std::string& html) {
  // The text goes in unescaped: callers escape the inserted pieces, since escaping the whole would
  // turn the client's own tags into plain characters.
  setHtml(true);
  setText(html);
}

std::string TScrollText::escapeHtml(std::string_view text) { return StringTools::escapeHtml(text); }

}  // namespace dorvane
