/*
 * Draws one table entry as a framed square and opens its detail on a tap. The constructor only
 * hooks listeners; the pieces are made the first time the view reaches the stage, and show() draws
 * nothing before that, so an entry set earlier is not drawn later. setCard and setEquip store the
 * entry and pass its fields to show(); setItemId and setItem choose between the two, and setItem
 * then decides the grey filter. card_ and equip_ are never both set, which is what tap() relies on
 * to pick the detail.
 */
#include "application/view/ui/components/armedEquip/ArmedEquipView.h"

#include <algorithm>

#include "application/model/CardProxy.h"
#include "application/model/EquipProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/effect/GrayScaleFilter.h"
#include "application/view/ui/common/WidgetSupport.h"
#include "engine/display/TouchEvent.h"
#include "engine/event/Event.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

constexpr float kMargin = 4, kNameHeight = 30;
constexpr int kNameSize = 30;

}  // namespace

ArmedEquipView::ArmedEquipView() {
  setName("ArmedEquipView");
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    // An event whose target is another object, such as a child, must not trigger the build.
    if (e.target() != this || built_) return;
    build();
  });
  touch_ = addEventListener(engine::Event::TOUCH, [this](engine::Event& e) { onTouch(e); });
}

void ArmedEquipView::build() {
  built_ = true;
  added_.disconnect();
  auto& ui = UIMediator::getInstance();
  auto frameTexture = ui.getTexture("kuang_Image", kFileName);
  frame_ = frameTexture ? engine::Image::create(frameTexture) : engine::Image::create(WidgetSupport::emptyTexture());
  if (!frameTexture) {
    frame_->setWidth(110);
    frame_->setHeight(110);
  }
  // The frame's size drives the other pieces: a 110 by 110 frame gives an icon and background of
  // 102 by 102 at (4, 4), with the name below at y 110.
  const float w = frame_->width(), h = frame_->height();
  bg_ = engine::Image::create(WidgetSupport::emptyTexture());
  head_ = engine::Image::create(WidgetSupport::emptyTexture());
  // The frame goes first: its picture is drawn filled, so the icon and background lie over it.
  frame_->setTouchable(true);
  addChild(frame_);
  // The background is added before the icon, so the icon is drawn over it. Both ignore touches,
  // which leaves the frame as the piece that takes them.
  for (const auto& piece : {bg_, head_}) {
    piece->setPosition(kMargin, kMargin);
    piece->setWidth(w - 2 * kMargin);
    piece->setHeight(h - 2 * kMargin);
    piece->setTouchable(false);
    addChild(piece);
  }
  name_ = engine::TextField::create(w, kNameHeight, "", "nameFont", 30, 0xFFFFFF);
  name_->setBold(true);
  name_->setWordWrap(false);
  name_->setHAlign(engine::HAlign::Center);
  name_->setVAlign(engine::VAlign::Center);
  name_->setY(h);
  name_->setTouchable(false);
  addChild(name_);
}

void ArmedEquipView::show(const std::string& name, int rank, int camp, long long iconId) {
  if (!built_) return;
  // Picture names count camps from one: camp 0 asks for "bg1_Image". The name is recorded even
  // when the sheet has no such picture, and the background then keeps its former texture.
  bgName_ = "bg" + std::to_string(camp + 1) + "_Image";
  if (auto texture = UIMediator::getInstance().getTexture(bgName_, kFileName)) bg_->setTexture(texture);
  name_->setText(name);
  // Shrinks to fit the frame's width on one line.
  std::size_t glyphs = 0;
  // Counts characters, not bytes: UTF-8 continuation bytes have the top bits 10 and are skipped,
  // so a three-byte Chinese character adds one.
  for (unsigned char ch : name) glyphs += (ch & 0xC0) != 0x80;
  // At width 110, five characters give size 22, three give 36 and are capped at 30, and ten give
  // 11 and are raised to 12. An empty name takes the full size, which avoids dividing by zero.
  const int fit = glyphs > 0 ? static_cast<int>(name_->width() / static_cast<float>(glyphs)) : kNameSize;
  name_->setFontSize(std::max(12, std::min(kNameSize, fit)));
  StaticFunctionClass::textColor(*name_, rank);
  iconId_ = iconId;
  // Blanks the old icon at once, so a reused square does not show the former entry's icon while
  // the new one loads.
  head_->setTexture(WidgetSupport::emptyTexture());
  std::weak_ptr<ArmedEquipView> weak = std::static_pointer_cast<ArmedEquipView>(shared_from_this());
  // The load may finish after the view is gone or shows another entry. The weak pointer covers the
  // first, the id comparison the second, and the head_ test a view already disposed.
  WidgetSupport::loadIcon(iconId, [weak, iconId](const auto& texture) {
    auto self = weak.lock();
    if (!self || self->iconId_ != iconId || !texture || !self->head_) return;
    self->head_->setTexture(texture);
  });
}

void ArmedEquipView::setCard(CardPtr card) {
  card_ = std::move(card);
  // Setting one kind clears the other, even for a null card; the drawn pieces then stay, but a tap
  // opens nothing.
  equip_.reset();
  if (card_) show(card_->cardName, card_->cardRank, card_->cardCamp, card_->cardIconidS);
}

void ArmedEquipView::setEquip(EquipPtr equip) {
  equip_ = std::move(equip);
  card_.reset();
  if (equip_) show(equip_->equipName, equip_->equipRank, equip_->equipCamp, equip_->equipIconidS);
}

void ArmedEquipView::setItemId(long long id) {
  if (CardPtr card = CardProxy::getInstance().getCard(id)) setCard(std::move(card));
  else if (EquipPtr equip = EquipProxy::getInstance().getEquip(id)) setEquip(std::move(equip));
}

void ArmedEquipView::setItem(const Item& item) {
  long long id = 0;
  // An empty variant or a null pointer falls through to the return, leaving both the entry and its
  // grey state as they were.
  if (const auto* card = std::get_if<CardPtr>(&item); card && *card) {
    setCard(*card);
    id = static_cast<long long>((*card)->cardId);
  } else if (const auto* equip = std::get_if<EquipPtr>(&item); equip && *equip) {
    setEquip(*equip);
    id = static_cast<long long>((*equip)->equipId);
  } else {
    return;
  }
  // Only the presence of the id counts, not the number stored with it. Without an index the entry
  // counts as not owned and turns grey.
  const bool owned = itemDic_ && itemDic_->count(id) != 0;
  if (owned) GrayScaleFilter::getInstance().delfiltersFun(*this);
  else GrayScaleFilter::getInstance().setfiltersFun(*this);
}

void ArmedEquipView::onTouch(engine::Event& e) {
  auto* touches = dynamic_cast<engine::TouchEvent*>(&e);
  if (!touches) return;
  if (touches->getTouch(this, engine::TouchPhase::Began)) {
    down_ = true;
    return;
  }
  const auto* ended = touches->getTouch(this, engine::TouchPhase::Ended);
  if (!ended || !down_) return;
  // The press is used up wherever the finger lifts, so a release outside the square cancels the
  // tap.
  down_ = false;
  // A tap ends on the entry, as a button's trigger does.
  const auto local = ended->getLocation(*this);
  if (getBounds(this).contains(local.x, local.y)) tap();
}

void ArmedEquipView::tap() {
  if (card_) WidgetSupport::openCardDetail(card_);
  else if (equip_) WidgetSupport::openEquipDetail(equip_);
}

void ArmedEquipView::dispose() {
  // The listeners go first, so no event reaches a view whose pieces are being removed. Dropping
  // head_ also makes a late icon load do nothing.
  added_.disconnect();
  touch_.disconnect();
  GrayScaleFilter::getInstance().delfiltersFun(*this);
  removeChildren(0, -1, true);
  frame_.reset();
  head_.reset();
  bg_.reset();
  name_.reset();
  engine::Sprite::dispose();
}

}  // namespace dorvane
