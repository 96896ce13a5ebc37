/*
 * Answers false to the question AreaListItemClass::dispose asks, so that step skips delfiltersFun.
 */
#include "application/view/ui/components/area/SelectAreaListItemClass.h"

namespace dorvane {

SelectAreaListItemClass::SelectAreaListItemClass(pugi::xml_node panelXml) : AreaListItemClass(panelXml) {}

bool SelectAreaListItemClass::clearsGreyOnDispose() const { return false; }

}  // namespace dorvane
