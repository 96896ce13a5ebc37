/*
 * Shows one avatar in the chooser and turns a tap into the new choice. The choice lives in
 * ArmedProxy::selectIcon, shared by the tiles: commitData compares it with the tile's own id to
 * set the glow, and touchEnded changes it. Head pictures load asynchronously, so shown_ remembers
 * which id the tile last asked for.
 */
#include "application/view/ui/components/setting/HeadListItemClass.h"

#include <cmath>

#include "application/GameConfig.h"
#include "application/model/ArmedProxy.h"
#include "application/view/ui/common/WidgetSupport.h"
#include "engine/data/Json.h"
#include "engine/display/Quad.h"
#include "engine/display/TouchEvent.h"
#include "engine/event/Event.h"

namespace dorvane {

HeadListItemClass::HeadListItemClass(pugi::xml_node panelXml) : BasicItemRenderer(panelXml) {
  touch_ = addEventListener(engine::Event::TOUCH, [this](engine::Event& e) { onTouch(e); });
}

void HeadListItemClass::showPanel() {
  // A transparent area as large as the row, placed at the back so that it covers none of the other
  // children.
  auto hitArea = engine::Quad::create(itemPanel->wwidth, itemPanel->hheight);
  hitArea->setAlpha(0);
  itemPanel->addChildAt(hitArea, 0);
  frame_ = itemPanel->sonDisplayAs<TImage>("Imag1");
  glow_ = itemPanel->sonDisplayAs<TImage>("guang_Image");
  if (glow_) glow_->setVisible(false);
}

long long HeadListItemClass::iconId() const { return engine::readInt64(data(), "icon"); }

void HeadListItemClass::commitData() {
  if (!itemPanel) return;
  const long long id = iconId();
  // The glow is set before the early return below, because a changed choice must reach tiles whose
  // id stays the same.
  if (glow_) glow_->setVisible(id == ArmedProxy::getInstance().selectIcon);
  if (id == shown_) return;
  // Recorded before loading, so a late picture can be recognised: if 5 was requested and the row
  // now offers 8, the picture for 5 is dropped. An id of 0 equals the starting value and loads
  // nothing on a new tile.
  shown_ = id;
  if (head_) head_->removeFromParent(true);
  head_.reset();
  std::weak_ptr<HeadListItemClass> weak = std::static_pointer_cast<HeadListItemClass>(shared_from_this());
  // An image id without an image row shows no head.
  WidgetSupport::loadIcon(id, [weak, id](const auto& texture) {
    auto self = weak.lock();
    if (!self || self->shown_ != id || !texture || !self->itemPanel) return;
    auto head = engine::Image::create(texture);
    head->setName("head_Image");
    head->setTouchable(false);
    const float w = self->frame_ ? self->frame_->width() : self->itemPanel->wwidth;
    const float h = self->frame_ ? self->frame_->height() : self->itemPanel->wwidth;
    // Leaves a border of 3 on each side: a frame 100 wide at x 10 gets a head 94 wide at x 13.
    head->setWidth(w - 6);
    head->setHeight(h - 6);
    head->setPosition((self->frame_ ? self->frame_->x() : 0) + 3, (self->frame_ ? self->frame_->y() : 0) + 3);
    // Over the frame picture, which is drawn filled, and under the glow.
    const int under = self->glow_ ? self->itemPanel->getChildIndex(self->glow_.get()) : -1;
    // Inserting at the glow's index pushes the glow up: with the glow at 2, the head takes 2 and
    // the glow moves to 3.
    if (under < 0) self->itemPanel->addChild(head);
    else self->itemPanel->addChildAt(head, under);
    self->head_ = head;
  });
}

void HeadListItemClass::onTouch(engine::Event& e) {
  auto* touches = dynamic_cast<engine::TouchEvent*>(&e);
  if (!touches) return;
  if (const auto* began = touches->getTouch(this, engine::TouchPhase::Began)) {
    down_ = true;
    startY_ = began->globalY;
    return;
  }
  const auto* ended = touches->getTouch(this, engine::TouchPhase::Ended);
  // An end without a recorded start is ignored, as startY_ would be left from an earlier touch.
  if (!ended || !down_) return;
  down_ = false;
  touchEnded(ended->globalY - startY_);
}

void HeadListItemClass::touchEnded(float dy) {
  // A longer move is a scroll of the list.
  if (std::fabs(dy) > static_cast<float>(GameConfig::getInstance().movieNum)) return;
  ArmedProxy& armed = ArmedProxy::getInstance();
  const long long id = iconId();
  if (id == armed.selectIcon) return;
  // Stored before commitHeadData, since commitData reads it to decide the glow.
  armed.selectIcon = static_cast<int>(id);
  armed.commitHeadData();
}

void HeadListItemClass::dispose() {
  touch_.disconnect();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
