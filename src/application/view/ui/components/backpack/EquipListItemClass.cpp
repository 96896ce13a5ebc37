/*
 * Shows one owned piece of equipment in a shared row view. showPanel creates the view with the way
 * back, and commitData looks the record up by id on each call and passes it on, so changed data is
 * picked up.
 */
#include "application/view/ui/components/backpack/EquipListItemClass.h"

#include "application/model/AppModelList.h"
#include "engine/data/Json.h"

namespace dorvane {

EquipListItemClass::EquipListItemClass(pugi::xml_node panelXml, std::function<void()> returnFun)
    : BasicItemRenderer(panelXml), returnFun_(std::move(returnFun)) {}

EquipListItemClass::~EquipListItemClass() = default;

void EquipListItemClass::showPanel() {
  view_ = std::make_shared<CardAndEquipView>();
  view_->returnFun = returnFun_;
  itemPanel->addChild(view_);
}

EquipPtr EquipListItemClass::record() const {
  return AppModelList::getInstance().cdataModel().getEquip(engine::readDouble(data(), "id"));
}

void EquipListItemClass::commitData() {
  // Nothing can be drawn before showPanel has run or after dispose.
  if (!view_) return;
  if (const auto r = record()) view_->setEquip(r);
}

void EquipListItemClass::dispose() {
  view_.reset();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
