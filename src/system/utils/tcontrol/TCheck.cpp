/*
 * Reads a check box from its layout element and passes each change signal to typeFun_, looked up
 * at call time so that it can be set after construction.
 */
#include "system/utils/tcontrol/TCheck.h"

#include "system/utils/tcontrol/ToggleSkins.h"
#include "system/utils/tcontrol/data/LayoutAttr.h"

namespace dorvane {

TCheck::TCheck() {
  change_ = changeSignal.add([this](bool selected) {
    if (typeFun_) typeFun_(selected);
  });
}

void TCheck::setControlInfo(pugi::xml_node xml) {
  placement_.arm(*this, LayoutAttr::number(xml, "x"), LayoutAttr::number(xml, "y"));
  ToggleSkins::apply(*this, xml);
}

void TCheck::dispose() {
  engine::Check::dispose();
  change_.disconnect();
}

}  // namespace dorvane
