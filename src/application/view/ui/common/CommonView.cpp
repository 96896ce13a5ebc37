/*
 * Fills a layout box with the head of a card, a piece of equipment, an item or a bare image id,
 * and opens the detail of a card or equipment on a tap. The setters and showView all end in
 * addHead, which notes the id in headId_ and starts the load; the picture is drawn by putHead once
 * it arrives, if that id is still the current one. Touches are judged separately, from the height
 * noted when the finger went down.
 */
#include "application/view/ui/common/CommonView.h"

#include <cstdio>

#include "application/model/CardProxy.h"
#include "application/model/EquipProxy.h"
#include "application/model/ItemProxy.h"
#include "application/view/ui/common/WidgetSupport.h"
#include "engine/display/Image.h"
#include "engine/display/TouchEvent.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

CommonView::CommonView() {
  setName("CommonView");
  build();
}

CommonView::~CommonView() = default;

void CommonView::build() {
  panel_ = WidgetSupport::boxPanel("CommonView");
  addChild(panel_);
  headPanel_ = panel_->sonDisplayAs<TPanel>("head_panel");
  showBackground(-1);
  touch_ = addEventListener(engine::Event::TOUCH, [this](engine::Event& e) { onTouch(e); });
}

void CommonView::showBackground(int camp) { WidgetSupport::showCampBackground(*panel_, camp); }

std::string CommonView::shownBackground() const { return WidgetSupport::shownCampBackground(panel_.get()); }

void CommonView::setCard(CardPtr card) {
  card_ = std::move(card);
  if (!card_) return;
  addHead(card_->cardIconidS);
  showBackground(card_->cardCamp);
}

void CommonView::setEquip(EquipPtr equip) {
  equip_ = std::move(equip);
  if (!equip_) return;
  addHead(equip_->equipIconidS);
  showBackground(equip_->equipCamp);
}

void CommonView::setItem(ItemPtr item) {
  item_ = std::move(item);
  if (!item_) return;
  addHead(item_->propIcon);
  // An item has no camp, so this hides the background an earlier card or equipment left.
  showBackground(-1);
}

void CommonView::addHead(long long imageId) {
  if (!headPanel_) return;
  if (imageId == 0) imageId = WidgetSupport::defaultHead();
  // Set before the load starts, because a texture already held reaches the callback at once and is
  // compared with this id.
  headId_ = imageId;
  std::weak_ptr<CommonView> weak = std::static_pointer_cast<CommonView>(shared_from_this());
  const bool found = WidgetSupport::loadIcon(imageId, [weak, imageId](const auto& texture) {
    auto self = weak.lock();
    // A later head asked for in the meantime wins.
    if (self && self->headId_ == imageId) self->putHead(texture);
  });
  // Without a table row the picture shown before stays in the panel.
  if (!found) std::fprintf(stderr, "CommonView: no image %lld\n", imageId);
}

void CommonView::putHead(const std::shared_ptr<engine::Texture>& texture) {
  if (!headPanel_) return;
  WidgetSupport::putHead(*headPanel_, texture);
  isTrue = true;
}

// For "2,501,3" this looks up equipment 501; the count is not used here. Fewer than two fields, or
// a kind other than 0, 1 or 2, leaves the box as it was. A kind that isn't a number reads as 0 and
// so counts as an item.
void CommonView::showView(const std::string& entry) {
  const auto fields = WidgetSupport::split(entry, ',');
  if (fields.size() < 2) return;
  const long long kind = WidgetSupport::toNumber(fields[0]);
  const long long id = WidgetSupport::toNumber(fields[1]);
  if (kind == 0) setItem(ItemProxy::getInstance().getItem(id));
  else if (kind == 1) setCard(CardProxy::getInstance().getCard(id));
  else if (kind == 2) setEquip(EquipProxy::getInstance().getEquip(id));
}

void CommonView::onTouch(engine::Event& e) {
  auto& event = static_cast<engine::TouchEvent&>(e);
  if (const auto* began = event.getTouch(this, engine::TouchPhase::Began)) {
    // Global height, so the finger's travel is still measured when a scrolling list carries the
    // box along with it.
    touchStartY_ = began->globalY;
    return;
  }
  const auto* ended = event.getTouch(this, engine::TouchPhase::Ended);
  if (!ended) return;
  const float down = ended->globalY - touchStartY_;
  // From a start at 300, an end at 319 opens the detail and one at 320 doesn't; upwards, 280 still
  // opens it. Sideways travel is not looked at.
  if (down < 20 && down >= -20) showDetail();
}

void CommonView::showDetail() {
  if (card_) WidgetSupport::openCardDetail(card_);
  else if (equip_) WidgetSupport::openEquipDetail(equip_);
}

void CommonView::dispose() {
  touch_.disconnect();
  removeChildren(0, -1, true);
  // putHead returns early without a head panel, so a picture that arrives after disposal is
  // dropped.
  headPanel_.reset();
  isTrue = false;
  engine::Sprite::dispose();
}

}  // namespace dorvane
