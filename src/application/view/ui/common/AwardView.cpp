/*
 * Builds the slot's layers once from a texture group, then refills them for each reward.
 * setFileName has to come before setType, which shows nothing while the main text is missing.
 * setType looks up the record for the kind, writes the texts and asks for the icon, and iconId_
 * ties the icon's callback to the latest request. The card or equipment found stays in card_ or
 * equip_, where onTouch reads it.
 */
#include "application/view/ui/common/AwardView.h"

#include <cmath>
#include <cstdio>

#include "application/GameConfig.h"
#include "application/model/CardProxy.h"
#include "application/model/EquipProxy.h"
#include "application/model/ItemProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/ui/common/WidgetSupport.h"
#include "engine/display/TouchEvent.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

// Width and height of the slot when the group has no border texture to measure.
constexpr float kDefaultSide = 100;

}  // namespace

AwardView::AwardView() { setName("AwardView"); }

AwardView::~AwardView() = default;

// Only the first non-empty name takes effect, since a second build would stack another set of
// layers on the first. An empty name is ignored and leaves the choice open.
void AwardView::setFileName(const std::string& group) {
  if (!fileName_.empty() || group.empty()) return;
  fileName_ = group;
  build();
}

void AwardView::build() {
  UIMediator& ui = UIMediator::getInstance();
  // A missing texture is logged and replaced by the empty one, so the layout code below can use
  // each picture without a null check.
  auto picture = [&](const std::string& name) {
    auto tex = ui.getTexture(name, fileName_);
    if (!tex) std::fprintf(stderr, "AwardView: no %s in %s\n", name.c_str(), fileName_.c_str());
    return engine::Image::create(tex ? tex : WidgetSupport::emptyTexture());
  };
  auto border = picture("kuang_Image");
  // The texture is looked up again because the picture may hold the placeholder, whose size must
  // not set the slot's size.
  const bool hasBorder = ui.getTexture("kuang_Image", fileName_) != nullptr;
  const float w = hasBorder ? border->width() : kDefaultSide;
  const float h = hasBorder ? border->height() : kDefaultSide;
  border->setWidth(w);
  border->setHeight(h);

  // Children are added from back to front: background, icon, border, then the strips with their
  // texts. With a side of 100 the background is 96 wide at 2,2 and the lower strip starts at y 75.
  auto nothing = picture("nothing_Image");
  nothing->setPosition(2, 2);
  nothing->setWidth(w - 4);
  nothing->setHeight(h - 4);
  addChild(nothing);
  icon_ = engine::Image::create(WidgetSupport::emptyTexture());
  icon_->setName("award_icon");
  icon_->setWidth(w);
  icon_->setHeight(h);
  addChild(icon_);
  addChild(border);
  auto strip = picture("di_Image");
  strip->setPosition(0, h - 25);
  strip->setWidth(w);
  strip->setHeight(25);
  addChild(strip);
  mainText_ = StaticFunctionClass::makeTextField(w - 10, 25, 5, h - 25, "", 20, "nameFont", 0x00FF00, true);
  mainText_->setName("award_main_txt");
  addChild(mainText_);
  countStrip_ = picture("di_Image");
  countStrip_->setPosition(w - 30, 0);
  countStrip_->setWidth(30);
  countStrip_->setHeight(25);
  countStrip_->setAlpha(0.5f);
  addChild(countStrip_);
  countText_ = StaticFunctionClass::makeTextField(30, 25, w - 30, 0, "", 20, "nameFont", 0x00FF00, true);
  countText_->setName("award_count_txt");
  addChild(countText_);
  touch_ = addEventListener(engine::Event::TOUCH, [this](engine::Event& e) { onTouch(e); });
}

void AwardView::showCount(bool shown) {
  if (countStrip_) countStrip_->setVisible(shown);
  if (countText_) countText_->setVisible(shown);
}

void AwardView::setType(int kind, long long id, int count) {
  // Both records are dropped before the lookup, so an item or a failed lookup leaves nothing for a
  // tap to open.
  card_.reset();
  equip_.reset();
  if (!mainText_) return;
  long long iconId = 0;
  if (kind == 0) {
    showCount(false);
    auto item = ItemProxy::getInstance().getItem(id);
    if (item) iconId = item->propIcon;
    mainText_->setText(std::to_string(count));
    mainText_->setColor(StaticFunctionClass::moneyColor(id));
  } else if (kind == 1 || kind == 2) {
    showCount(true);
    std::string name;
    int rank = 0;
    // The assignments inside the conditions store the lookup result and test it at once; at most
    // one of the two records is set.
    if (kind == 1 && (card_ = CardProxy::getInstance().getCard(id))) {
      iconId = card_->cardIconidS;
      name = card_->cardName;
      rank = card_->cardRank;
    } else if (kind == 2 && (equip_ = EquipProxy::getInstance().getEquip(id))) {
      iconId = equip_->equipIconidS;
      name = equip_->equipName;
      rank = equip_->equipRank;
    }
    if (card_ || equip_) {
      mainText_->setText(name);
      countText_->setText(std::to_string(count));
      StaticFunctionClass::textColor(*mainText_, rank);
      StaticFunctionClass::textColor(*countText_, rank);
    } else {
      std::fprintf(stderr, "AwardView: nothing for %d %lld %d\n", kind, id, count);
    }
  }
  // Runs with 0 too when nothing was found. iconId_ then changes to 0, and an icon still loading
  // for an earlier reward is turned away.
  loadIcon(iconId);
}

void AwardView::loadIcon(long long imageId) {
  iconId_ = imageId;
  std::weak_ptr<AwardView> weak = std::static_pointer_cast<AwardView>(shared_from_this());
  // If 11 is requested and then 12, a late callback for 11 finds iconId_ at 12 and does nothing.
  // The weak pointer lets the widget go away while a load is pending.
  const bool found = WidgetSupport::loadIcon(imageId, [weak, imageId](const auto& texture) {
    auto self = weak.lock();
    if (self && self->iconId_ == imageId && self->icon_) self->icon_->setTexture(texture);
  });
  if (!found) std::fprintf(stderr, "item:   %lld\n", imageId);
}

void AwardView::onTouch(engine::Event& e) {
  auto& event = static_cast<engine::TouchEvent&>(e);
  if (const auto* began = event.getTouch(this, engine::TouchPhase::Began)) {
    startDistance_ = std::hypot(began->globalX, began->globalY);
    return;
  }
  const auto* ended = event.getTouch(this, engine::TouchPhase::Ended);
  if (!ended) return;
  // A touch from (300, 400) to (306, 408) gives distances 500 and 510, so moved is 10 and the tap
  // counts if movieNum is above 10.
  const float moved = std::fabs(std::hypot(ended->globalX, ended->globalY) - startDistance_);
  if (moved >= static_cast<float>(GameConfig::getInstance().movieNum)) return;
  if (card_) WidgetSupport::openCardDetail(card_);
  else if (equip_) WidgetSupport::openEquipDetail(equip_);
}

void AwardView::dispose() {
  touch_.disconnect();
  removeChildren(0, -1, true);
  // A load that finishes after this finds icon_ null and sets no texture.
  icon_.reset();
  engine::Sprite::dispose();
}

}  // namespace dorvane
