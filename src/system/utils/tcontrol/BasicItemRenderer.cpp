/*
 * Builds the row's panel from its template and passes scroll notices on to the subclass hook.
 */
#include "system/utils/tcontrol/BasicItemRenderer.h"

namespace dorvane {

BasicItemRenderer::BasicItemRenderer(pugi::xml_node xml) : panelXml(xml) {}

void BasicItemRenderer::initialize() {
  // A repeated call must not stack a second panel.
  if (itemPanel || !panelXml) return;
  itemPanel = TPanel::create();
  itemPanel->setControlInfo(panelXml);
  addChild(itemPanel);
  showPanel();
}

void BasicItemRenderer::ownerScrolled() {
  hasScrolled = true;
  owner_scrollHandler();
}

}  // namespace dorvane
