/*
 * Arms the radio's placement with the element's x and y, then has ToggleSkins apply the element.
 */
#include "system/utils/tcontrol/TRadio.h"

#include "system/utils/tcontrol/ToggleSkins.h"
#include "system/utils/tcontrol/data/LayoutAttr.h"

namespace dorvane {

void TRadio::setControlInfo(pugi::xml_node xml) {
  placement_.arm(*this, LayoutAttr::number(xml, "x"), LayoutAttr::number(xml, "y"));
  ToggleSkins::apply(*this, xml);
}

}  // namespace dorvane
