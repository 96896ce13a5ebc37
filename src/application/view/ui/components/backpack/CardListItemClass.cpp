/*
 * Shows one owned hero by handing its record to a shared row view. showPanel creates that view and
 * commitData fills it, looking the hero up by id each time, so the row never keeps a record of its
 * own.
 */
#include "application/view/ui/components/backpack/CardListItemClass.h"

#include "application/model/AppModelList.h"
#include "engine/data/Json.h"

namespace dorvane {

CardListItemClass::CardListItemClass(pugi::xml_node panelXml, std::function<void()> returnFun)
    : BasicItemRenderer(panelXml), returnFun_(std::move(returnFun)) {}

CardListItemClass::~CardListItemClass() = default;

void CardListItemClass::showPanel() {
  view_ = std::make_shared<CardAndEquipView>();
  view_->returnFun = returnFun_;
  itemPanel->addChild(view_);
}

CardPtr CardListItemClass::record() const {
  return AppModelList::getInstance().cdataModel().getCard(engine::readDouble(data(), "id"));
}

void CardListItemClass::commitData() {
  if (!view_) return;
  // An id no longer owned leaves the row as it was.
  if (const auto r = record()) view_->setCard(r);
}

void CardListItemClass::dispose() {
  view_.reset();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
