/*
 * Shows one welfare entry: showPanel finds the texts and adds a head, and commitData refills all
 * three from the row's JSON.
 */
#include "application/view/ui/components/rechange/RechangeFareListItemClass.h"

#include <cstdio>

#include "engine/data/Json.h"

namespace dorvane {

RechangeFareListItemClass::RechangeFareListItemClass(pugi::xml_node panelXml) : BasicItemRenderer(panelXml) {}

void RechangeFareListItemClass::showPanel() {
  name_ = itemPanel->sonDisplayAs<TText>("name_txt");
  depict_ = itemPanel->sonDisplayAs<TText>("depict_txt");
  if (!name_ || !depict_) std::fprintf(stderr, "[recharge] the welfare row template lacks a control\n");
  if (depict_) depict_->setWordWrap(true);
  // Made once per row and reused; later commits only give it another icon.
  head_ = std::make_shared<CommonView>();
  head_->setName("welfare_head");
  head_->setPosition(kHeadX, kHeadY);
  itemPanel->addChild(head_);
}

void RechangeFareListItemClass::commitData() {
  if (!itemPanel) return;
  if (name_) name_->setText(engine::readString(data(), "welfareName"));
  if (depict_) depict_->setText(engine::readString(data(), "description"));
  if (head_) head_->addHead(engine::readInt64(data(), "welfareIcon"));
}

void RechangeFareListItemClass::dispose() {
  // Drops this row's reference only; the head was also added to itemPanel as a child.
  head_.reset();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
