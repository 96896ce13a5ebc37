/*
 * Builds a list row around one ArmedEquipView and points that icon at the id the row's data
 * carries.
 */
#include "application/view/ui/components/bright/TollgateShowListItemClass.h"

#include "engine/data/Json.h"

namespace dorvane {

TollgateShowListItemClass::TollgateShowListItemClass(pugi::xml_node panelXml) : BasicItemRenderer(panelXml) {}

void TollgateShowListItemClass::showPanel() {
  icon_ = std::make_shared<ArmedEquipView>();
  itemPanel->addChild(icon_);
}

void TollgateShowListItemClass::commitData() {
  if (!icon_) return;
  // Data that is not a number counts as 0, and 0 or less leaves the icon unchanged.
  const long long id = data().is_number() ? data().get<long long>() : 0;
  if (id > 0) icon_->setItemId(id);
}

void TollgateShowListItemClass::dispose() {
  if (icon_) icon_->dispose();
  icon_.reset();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
