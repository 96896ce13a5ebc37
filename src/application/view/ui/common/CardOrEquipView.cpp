/*
 * Shows the head and camp background of a card or a piece of equipment in a layout box and opens
 * the record's detail when a touch ends on it. A setter stores the record, starts the picture load
 * and switches the background. The picture comes back through a callback that compares its id with
 * headId_ before drawing, so emptying the box also shuts out a load still under way.
 */
#include "application/view/ui/common/CardOrEquipView.h"

#include <cstdio>
#include <string>

#include "application/view/ui/common/WidgetSupport.h"
#include "engine/display/Image.h"
#include "engine/display/TouchEvent.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

CardOrEquipView::CardOrEquipView() {
  setName("CardOrEquipView");
  build();
}

CardOrEquipView::~CardOrEquipView() = default;

void CardOrEquipView::build() {
  panel_ = WidgetSupport::boxPanel("CardOrEquipView");
  addChild(panel_);
  headPanel_ = panel_->sonDisplayAs<TPanel>("head_panel");
  // -1 is no camp, so the box starts with its three backgrounds hidden.
  showBackground(-1);
  touch_ = addEventListener(engine::Event::TOUCH, [this](engine::Event& e) { onTouch(e); });
}

void CardOrEquipView::showBackground(int camp) { WidgetSupport::showCampBackground(*panel_, camp); }

std::string CardOrEquipView::shownBackground() const { return WidgetSupport::shownCampBackground(panel_.get()); }

void CardOrEquipView::setCard(CardPtr card) {
  card_ = std::move(card);
  if (!card_) return;
  loadHead(card_->cardIconidS);
  showBackground(card_->cardCamp);
}

void CardOrEquipView::setEquip(EquipPtr equip) {
  equip_ = std::move(equip);
  if (!equip_) return;
  loadHead(equip_->equipIconidS);
  showBackground(equip_->equipCamp);
}

void CardOrEquipView::loadHead(long long imageId) {
  if (!headPanel_) return;
  if (imageId == 0) imageId = WidgetSupport::defaultHead();
  headId_ = imageId;
  // The load holds a weak pointer, so it doesn't keep a closed view alive. shared_from_this needs
  // the view to be held by a shared_ptr already, which rules out calling this from the
  // constructor.
  std::weak_ptr<CardOrEquipView> weak = std::static_pointer_cast<CardOrEquipView>(shared_from_this());
  // A missing image row shows nothing and says nothing.
  WidgetSupport::loadIcon(imageId, [weak, imageId](const auto& texture) {
    auto self = weak.lock();
    // If id 10 is asked for and then 20, headId_ is 20 when picture 10 arrives, and 10 is dropped.
    if (!self || self->headId_ != imageId || !self->headPanel_) return;
    WidgetSupport::putHead(*self->headPanel_, texture);
    self->isTrue = true;
  });
}

void CardOrEquipView::onTouch(engine::Event& e) {
  e.stopPropagation();
  auto& event = static_cast<engine::TouchEvent&>(e);
  const auto* ended = event.getTouch(this, engine::TouchPhase::Ended);
  if (!ended || !panel_) return;
  const auto local = ended->getLocation(*panel_);
  // Point and bounds are both in the panel's own coordinates, so they compare whatever the view's
  // place or scale. A finger that slides off before lifting opens nothing.
  if (!panel_->getBounds(panel_.get()).contains(local.x, local.y)) return;
  if (card_) WidgetSupport::openCardDetail(card_);
  else if (equip_) WidgetSupport::openEquipDetail(equip_);
}

void CardOrEquipView::delPanel() {
  showBackground(-1);
  if (headPanel_) headPanel_->removeChildren(0, -1, true);
  headId_ = -1;
  touch_.disconnect();
  isTrue = false;
}

void CardOrEquipView::dispose() {
  delPanel();
  removeChildren(0, -1, true);
  engine::Sprite::dispose();
}

}  // namespace dorvane
