/*
 * Shows a slot that holds a card, a piece of equipment or nothing. setCard and setEquip each clear
 * the other kind and lead to showItem or showEmpty, so at most one item is held. Both paths raise
 * load_, which makes icon loads still under way outdated, and pulsing_ records whether the plus is
 * registered with UtilsAlpha.
 */
#include "application/view/ui/components/strengthen/StrengView.h"

#include "application/utils/effect/UtilsAlpha.h"
#include "application/view/ui/common/WidgetSupport.h"
#include "engine/display/TouchEvent.h"
#include "engine/event/Event.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

constexpr const char* kAtlas = "strengthen_qianghua";

engine::ImagePtr picture(const char* name) {
  auto texture = UIMediator::getInstance().getTexture(name, kAtlas);
  // A missing texture still yields a named image, so the constructor can place and add it without
  // a test.
  auto image = texture ? engine::Image::create(texture) : engine::Image::create(nullptr);
  image->setName(name);
  return image;
}

}  // namespace

StrengView::StrengView() {
  setName("StrengView");
  background_ = picture("kuangdi_Image");
  addChild(background_);
  icon_ = engine::Image::create(nullptr);
  icon_->setName("icon");
  icon_->setVisible(false);
  addChild(icon_);
  frame_ = picture("kuang_Image");
  addChild(frame_);
  plus_ = picture("jia_Image");
  plus_->setPosition((background_->width() - plus_->width()) / 2, (background_->height() - plus_->height()) / 2);
  addChild(plus_);
  showEmpty();
  conns_.push_back(addEventListener(engine::Event::TOUCH, [this](engine::Event& e) {
    auto* touches = dynamic_cast<engine::TouchEvent*>(&e);
    if (touches && touches->getTouch(this, engine::TouchPhase::Ended)) tap();
  }));
}

StrengView::~StrengView() {
  // Covers a slot dropped without dispose, which otherwise has already cleared the flag.
  if (pulsing_) UtilsAlpha::getInstance().remove(plus_);
}

void StrengView::setCard(CardPtr card) {
  card_ = std::move(card);
  equip_.reset();
  if (card_) showItem(card_->cardIconidS);
  else showEmpty();
}

void StrengView::setEquip(EquipPtr equip) {
  equip_ = std::move(equip);
  card_.reset();
  if (equip_) showItem(equip_->equipIconidS);
  else showEmpty();
}

void StrengView::showItem(long long iconId) {
  icon_->setVisible(false);
  const int load = ++load_;
  // shared_from_this needs a shared owner, so an item may be set only on a slot held by a shared
  // pointer.
  std::weak_ptr<StrengView> weak = std::static_pointer_cast<StrengView>(shared_from_this());
  WidgetSupport::loadIcon(iconId, [weak, load](const auto& texture) {
    auto self = weak.lock();
    // If load 4 starts while load 3 is running, the answer to 3 is dropped, and so is one that
    // arrives after the slot was emptied.
    if (!self || load != self->load_ || self->empty() || !texture) return;
    self->icon_->setTexture(texture);
    self->icon_->readjustSize();
    // Inside the frame, whatever the icon's own size.
    const float side = self->frame_->width() * 0.8f;
    // Width divided by scale is the unscaled width. For a frame of 100 the side is 80, so an icon
    // 160 wide gets the scale 0.5, whatever scale the previous icon left.
    if (self->icon_->width() > 0) self->icon_->setScale(side / (self->icon_->width() / self->icon_->scaleX()));
    self->icon_->setPosition((self->frame_->width() - self->icon_->width()) / 2,
                             (self->frame_->height() - self->icon_->height()) / 2);
    self->icon_->setVisible(true);
  });
  plus_->setVisible(false);
  if (pulsing_) UtilsAlpha::getInstance().remove(plus_);
  pulsing_ = false;
}

void StrengView::showEmpty() {
  ++load_;
  icon_->setVisible(false);
  plus_->setVisible(true);
  // The flag keeps a slot emptied twice from registering its plus twice.
  if (!pulsing_) UtilsAlpha::getInstance().add(plus_);
  pulsing_ = true;
}

void StrengView::tap() {
  if (card_ || equip_) {
    // A filled slot without changeFun ignores the tap; it does not fall through to selectFun.
    if (changeFun) changeFun(card_ ? ItemPtr(card_) : ItemPtr(equip_));
  } else if (selectFun) {
    selectFun();
  }
}

void StrengView::dispose() {
  conns_.clear();
  changeFun = nullptr;
  selectFun = nullptr;
  if (pulsing_) UtilsAlpha::getInstance().remove(plus_);
  pulsing_ = false;
  engine::Sprite::dispose();
}

}  // namespace dorvane
