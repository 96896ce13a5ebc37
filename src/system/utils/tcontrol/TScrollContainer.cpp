/*
 * Sizes the scroll area at once from the element but leaves its position to the armed placement;
 * atlas, offsets and size also stay readable in fields.
 */
#include "system/utils/tcontrol/TScrollContainer.h"

#include "system/utils/tcontrol/data/LayoutAttr.h"

namespace dorvane {

void TScrollContainer::setControlInfo(pugi::xml_node xml) {
  if (LayoutAttr::given(xml, "name")) setName(LayoutAttr::text(xml, "name"));
  fileName_ = LayoutAttr::atlasOf(xml);
  placement_.arm(*this, LayoutAttr::number(xml, "x"), LayoutAttr::number(xml, "y"));
  ox = LayoutAttr::number(xml, "ox");
  oy = LayoutAttr::number(xml, "oy");
  wwidth = LayoutAttr::number(xml, "width");
  hheight = LayoutAttr::number(xml, "height");
  setSize(wwidth, hheight);
}

}  // namespace dorvane
