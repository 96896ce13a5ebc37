/*
 * Shows one required material as an icon with a count of owned against needed. showPanel adds a
 * hidden icon without a texture, and commitData writes the count and requests the picture, which
 * is placed and shown when it arrives. load_ rises with each fill and on dispose, so only the
 * answer to the latest request changes the icon.
 */
#include "application/view/ui/components/strengthen/StrengthenBreakListItemClass.h"

#include "application/view/ui/common/WidgetSupport.h"
#include "engine/data/Json.h"

namespace dorvane {

StrengthenBreakListItemClass::StrengthenBreakListItemClass(pugi::xml_node panelXml) : BasicItemRenderer(panelXml) {}

StrengthenBreakListItemClass::~StrengthenBreakListItemClass() = default;

void StrengthenBreakListItemClass::showPanel() {
  frame_ = itemPanel->sonDisplayAs<TImage>("kuang_Image");
  num_ = itemPanel->sonDisplayAs<TText>("num_txt");
  if (num_) num_->isStop = true;
  icon_ = engine::Image::create(nullptr);
  icon_->setName("icon");
  icon_->setVisible(false);
  icon_->setTouchable(false);
  // Under the count, inside the frame.
  const int at = frame_ ? itemPanel->getChildIndex(frame_.get()) + 1 : 0;
  // Without a frame the index is 0, which puts the icon beneath all other children.
  itemPanel->addChildAt(icon_, at);
}

void StrengthenBreakListItemClass::commitData() {
  if (!itemPanel) return;
  const int have = engine::readInt(data(), "currtNum");
  const int need = engine::readInt(data(), "num");
  // Having 3 of 5 shows "3/5" in kShort; 5 of 5 already counts as enough.
  if (num_) {
    num_->setText(std::to_string(have) + "/" + std::to_string(need));
    num_->setColor(have >= need ? kEnough : kShort);
  }
  const int load = ++load_;
  std::weak_ptr<StrengthenBreakListItemClass> weak =
      std::static_pointer_cast<StrengthenBreakListItemClass>(shared_from_this());
  WidgetSupport::loadIcon(engine::readInt(data(), "icon"), [weak, load](const auto& texture) {
    auto self = weak.lock();
    if (!self || load != self->load_ || !texture || !self->icon_) return;
    self->icon_->setTexture(texture);
    self->icon_->readjustSize();
    // Without a frame there is no size to fit, so the icon stays hidden.
    if (!self->frame_) return;
    const float side = self->frame_->width() * 0.8f;
    if (self->icon_->width() > 0) self->icon_->setScale(side / (self->icon_->width() / self->icon_->scaleX()));
    // The frame's position is added because the icon lies beside it in the panel, not inside it: a
    // frame at x = 10, 100 wide, puts an 80 wide icon at 20.
    self->icon_->setPosition(self->frame_->x() + (self->frame_->width() - self->icon_->width()) / 2,
                             self->frame_->y() + (self->frame_->height() - self->icon_->height()) / 2);
    self->icon_->setVisible(true);
  });
}

std::uint32_t StrengthenBreakListItemClass::countColor() const { return num_ ? num_->textField().color() : 0; }

void StrengthenBreakListItemClass::dispose() {
  // An answer still under way now carries an old number and returns before it touches the icon.
  ++load_;
  icon_.reset();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
