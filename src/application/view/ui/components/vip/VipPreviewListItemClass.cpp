/*
 * Binds two text controls of a list row in showPanel() and writes the row's level and money into
 * them each time commitData() runs.
 */
#include "application/view/ui/components/vip/VipPreviewListItemClass.h"

#include <cstdio>
#include <string>

#include "engine/data/Json.h"

namespace dorvane {

VipPreviewListItemClass::VipPreviewListItemClass(pugi::xml_node panelXml) : BasicItemRenderer(panelXml) {}

void VipPreviewListItemClass::showPanel() {
  level_ = itemPanel->sonDisplayAs<TText>("level_txt");
  money_ = itemPanel->sonDisplayAs<TText>("money_txt");
  // A missing label is only logged; commitData() checks each pointer, so the other one still
  // fills.
  if (!level_ || !money_) std::fprintf(stderr, "[vip] the preview row template lacks a control\n");
  if (money_) money_->isStop = true;
}

void VipPreviewListItemClass::commitData() {
  if (!itemPanel) return;
  if (level_) level_->setText(std::to_string(engine::readInt(data(), "vipLevel")));
  if (money_) money_->setText(std::to_string(engine::readInt64(data(), "vipMoney")));
}

}  // namespace dorvane
