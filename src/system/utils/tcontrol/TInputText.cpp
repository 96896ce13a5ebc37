/*
 * Starts from the input's current text format, overrides font, size and colour, and gives the
 * input and its minimum touch area the same designed size.
 */
#include "system/utils/tcontrol/TInputText.h"

#include "system/utils/tcontrol/data/LayoutAttr.h"

namespace dorvane {

void TInputText::setControlInfo(pugi::xml_node xml) {
  if (LayoutAttr::given(xml, "name")) setName(LayoutAttr::text(xml, "name"));
  placement_.arm(*this, LayoutAttr::number(xml, "x"), LayoutAttr::number(xml, "y"));
  font_size = LayoutAttr::text(xml, "font_size");
  engine::TextFormat format = textFormat();
  // The embedded font, whatever the element names.
  format.font = "nameFont";
  format.size = LayoutAttr::whole(xml, "font_size");
  // A colour that cannot be read keeps the format's own, and an unrecognised "text_auto" below
  // leaves the alignment unchanged.
  format.color = LayoutAttr::colour(xml, "font_color").value_or(format.color);
  setTextFormat(format);
  if (auto a = LayoutAttr::align(LayoutAttr::text(xml, "text_auto"))) setHAlign(*a);
  const float w = LayoutAttr::number(xml, "width"), h = LayoutAttr::number(xml, "height");
  setSize(w, h);
  setMinTouchSize(w, h);
}

}  // namespace dorvane
