/*
 * Makes one icon view when the row's panel is shown, points it at a card or an equipment on each
 * data commit, and disposes it before the base class tears down.
 */
#include "application/view/ui/components/bright/BrightResultListItemClass.h"

#include "application/model/CardProxy.h"
#include "application/model/EquipProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

BrightResultListItemClass::BrightResultListItemClass(pugi::xml_node panelXml) : BasicItemRenderer(panelXml) {}

void BrightResultListItemClass::showPanel() {
  icon_ = std::make_shared<ArmedEquipView>();
  itemPanel->addChildAt(icon_, 0);
}

void BrightResultListItemClass::commitData() {
  // Without an icon, before showPanel or after dispose, there is nothing to fill.
  if (!icon_) return;
  const nlohmann::json& row = data();
  if (const auto card = CardProxy::getInstance().getCard(engine::readInt64(row, "card"))) icon_->setCard(card);
  else if (const auto equip = EquipProxy::getInstance().getEquip(engine::readInt64(row, "equip"))) icon_->setEquip(equip);
}

void BrightResultListItemClass::dispose() {
  if (icon_) icon_->dispose();
  icon_.reset();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
