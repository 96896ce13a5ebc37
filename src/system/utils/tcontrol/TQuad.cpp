/*
 * Reads an element's name, position and size straight into the quad; an element without a name
 * leaves the present one alone.
 */
#include "system/utils/tcontrol/TQuad.h"

#include "system/utils/tcontrol/data/LayoutAttr.h"

namespace dorvane {

void TQuad::setControlInfo(pugi::xml_node xml) {
  if (LayoutAttr::given(xml, "name")) setName(LayoutAttr::text(xml, "name"));
  setPosition(LayoutAttr::number(xml, "x"), LayoutAttr::number(xml, "y"));
  setQuadSize(LayoutAttr::number(xml, "width"), LayoutAttr::number(xml, "height"));
}

}  // namespace dorvane
