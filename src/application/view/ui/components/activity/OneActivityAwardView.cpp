/*
 * Builds a small layered icon and fills it from a prop, card or equipment id. The constructor lays
 * down the fixed layers and the tap handler; one of the init methods then looks the id up and
 * passes icon, text and colour to show, which sets the text at once and the picture when its
 * texture arrives. The card or equipment found is kept, and openDetail uses it to choose what a
 * tap opens.
 */
#include "application/view/ui/components/activity/OneActivityAwardView.h"

#include "application/model/CardProxy.h"
#include "application/model/EquipProxy.h"
#include "application/model/ItemProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/ui/common/WidgetSupport.h"
#include "engine/display/TouchEvent.h"
#include "engine/event/Event.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

constexpr const char* kGroup = "GameActivity";

engine::DisplayObjectPtr picture(const char* name) {
  if (auto t = UIMediator::getInstance().getTexture(name, kGroup)) {
    auto image = engine::Image::create(t);
    image->setName(name);
    return image;
  }
  return nullptr;
}

}  // namespace

OneActivityAwardView::OneActivityAwardView() {
  setName("OneActivityAwardView");
  back_ = picture("kuangdi_Image");
  // Stands in for the back's size when its texture is missing, so the strip still has a place: x =
  // 12 + (90 - 65) / 2 = 24.5 and y = 18 + 90 - 20 = 88.
  float backW = 90, backH = 90;
  if (back_) {
    back_->setPosition(kBackX, kBackY);
    addChild(back_);
    backW = back_->width();
    backH = back_->height();
  }
  strip_ = picture("di_Image");
  const float stripX = kBackX + (backW - kStripW) / 2, stripY = kBackY + backH - kStripH;
  if (strip_) {
    strip_->setPosition(stripX, stripY);
    strip_->setWidth(kStripW);
    strip_->setHeight(kStripH);
    addChild(strip_);
  }
  frame_ = picture("biankuang_Image");
  if (frame_) addChild(frame_);
  // Placed from the computed strip position, not from strip_, so the text appears even without the
  // strip's picture.
  text_ = StaticFunctionClass::makeTextField(kStripW, kStripH, stripX + 3, stripY - 2, "", 18, "nameFont",
                                             kDefaultColour, true);
  text_->setTouchable(false);
  addChild(text_);
  touch_ = addEventListener(engine::Event::TOUCH, [this](engine::Event& e) {
    auto* touches = dynamic_cast<engine::TouchEvent*>(&e);
    if (touches && touches->getTouch(this, engine::TouchPhase::Ended)) openDetail();
  });
}

// Uses shared_from_this, so the icon must already be owned by a shared_ptr; the init methods
// therefore cannot be called from the constructor.
void OneActivityAwardView::show(long long imageId, const std::string& text, std::uint32_t colour) {
  text_->setText(text);
  text_->setColor(colour);
  // The callback holds the icon weakly: a texture that arrives after the icon has gone is dropped,
  // and a pending load does not keep the icon alive.
  std::weak_ptr<OneActivityAwardView> weak = std::static_pointer_cast<OneActivityAwardView>(shared_from_this());
  WidgetSupport::loadIcon(imageId, [weak](const WidgetSupport::TexturePtr& texture) {
    auto self = weak.lock();
    if (!self || !texture) return;
    if (!self->picture_) {
      self->picture_ = engine::Image::create(texture);
      self->picture_->setTouchable(false);
      // Over the back, beneath the name strip and the frame.
      self->addChildAt(self->picture_, self->back_ ? self->getChildIndex(self->back_.get()) + 1 : 0);
    } else {
      self->picture_->setTexture(texture);
    }
    // Stretches the picture to the back's box, whatever the texture's own size. Without a back it
    // keeps its natural size at the origin.
    if (self->back_) {
      self->picture_->setPosition(self->back_->x(), self->back_->y());
      self->picture_->setWidth(self->back_->width());
      self->picture_->setHeight(self->back_->height());
    }
  });
}

// An unknown id leaves the icon as it was, with its empty text if nothing was shown before. No
// object is kept for a prop, which is why a tap on it finds nothing to open.
void OneActivityAwardView::initItem(long long propId, long long count) {
  auto item = ItemProxy::getInstance().getItem(propId);
  if (!item) return;
  show(item->propIcon, std::to_string(count), StaticFunctionClass::moneyColor(propId));
}

void OneActivityAwardView::initCard(long long cardId) {
  card_ = CardProxy::getInstance().getCard(cardId);
  if (!card_) return;
  show(card_->cardIconidS, card_->cardName, StaticFunctionClass::itemColor(card_->cardRank));
}

void OneActivityAwardView::initEquip(long long equipId) {
  equip_ = EquipProxy::getInstance().getEquip(equipId);
  if (!equip_) return;
  show(equip_->equipIconidS, equip_->equipName, StaticFunctionClass::itemColor(equip_->equipRank));
}

void OneActivityAwardView::initSpecialItem(long long propId, const std::string& label, long long number) {
  auto item = ItemProxy::getInstance().getItem(propId);
  if (!item) return;
  show(item->propIcon, label + std::to_string(number), StaticFunctionClass::moneyColor(propId));
}

// A card takes precedence if both a card and an equipment were set.
void OneActivityAwardView::openDetail() {
  if (card_) WidgetSupport::openCardDetail(card_);
  else if (equip_) WidgetSupport::openEquipDetail(equip_);
}

void OneActivityAwardView::dispose() {
  // The handler captures this, so it must not outlive the icon.
  touch_.disconnect();
  removeChildren(0, -1, true);
  picture_.reset();
  engine::Sprite::dispose();
}

}  // namespace dorvane
