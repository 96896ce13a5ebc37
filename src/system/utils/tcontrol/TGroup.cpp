/*
 * Draws one rectangle, filled with shape_color when shape_style is "solid" and the colour can be
 * read, and white otherwise.
 */
#include "system/utils/tcontrol/TGroup.h"

#include "system/utils/tcontrol/data/LayoutAttr.h"

namespace dorvane {

void TGroup::setControlInfo(pugi::xml_node xml) {
  const float w = LayoutAttr::number(xml, "width"), h = LayoutAttr::number(xml, "height");
  std::uint32_t color = 0xffffff;
  // Gradients are not drawn: such groups stay white.
  if (LayoutAttr::text(xml, "shape_style") == "solid") color = LayoutAttr::colour(xml, "shape_color").value_or(color);
  quad_ = engine::Quad::create(w, h, color);
  addChild(quad_);
  // Half the size turns the centre into the top-left corner: x 100 with width 40 gives 80.
  placement_.arm(*this, LayoutAttr::number(xml, "x") - w / 2, LayoutAttr::number(xml, "y") - h / 2);
}

}  // namespace dorvane
