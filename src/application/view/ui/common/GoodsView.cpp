/*
 * Turns an item-string entry into a framed icon on a button and into the texts its host reads.
 * build stacks frame, icon and border in one sprite; setItemArr then picks the record by kind,
 * fills the public fields, swaps the frame texture and starts the icon load. The load is
 * asynchronous and checked against iconId_, so the latest request decides the icon. A trigger
 * opens the detail of whichever record the last entry left in card_ or equip_.
 */
#include "application/view/ui/common/GoodsView.h"

#include <cstdio>

#include "application/model/CardProxy.h"
#include "application/model/EquipProxy.h"
#include "application/model/ItemProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/ui/common/WidgetSupport.h"
#include "engine/display/Sprite.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

constexpr const char* kGroup = "HeadUi";
// The border's size when its picture is missing.
constexpr float kDefaultSide = 100;

// Gives an image in every case: a missing texture is traced and replaced by the transparent 1 by 1
// one.
engine::ImagePtr groupImage(const std::string& name) {
  auto tex = UIMediator::getInstance().getTexture(name, kGroup);
  if (!tex) std::fprintf(stderr, "GoodsView: no %s in %s\n", name.c_str(), kGroup);
  return engine::Image::create(tex ? tex : WidgetSupport::emptyTexture());
}

}  // namespace

GoodsView::GoodsView() {
  setName("GoodsView");
  build();
}

GoodsView::~GoodsView() = default;

void GoodsView::build() {
  picture_ = engine::Sprite::create();
  border_ = groupImage("kuang_Image");
  // Asked again because groupImage hides a miss behind its 1 by 1 texture. Sizing from that would
  // give the frame and icon a width of 1 - 6 = -5; with the default side they get 100 - 6 = 94.
  const bool hasBorder = UIMediator::getInstance().getTexture("kuang_Image", kGroup) != nullptr;
  const float w = hasBorder ? border_->width() : kDefaultSide;
  const float h = hasBorder ? border_->height() : kDefaultSide;
  border_->setWidth(w);
  border_->setHeight(h);
  frame_ = groupImage("rank5_Image");
  frameName_ = "rank5_Image";
  icon_ = engine::Image::create(WidgetSupport::emptyTexture());
  icon_->setName("goods_icon");
  // The frame goes in before the icon, so the icon draws over it. Both sit 3 points inside the
  // border on each side: with a side of 100 they run from 3 to 97.
  for (const auto& inner : {frame_, icon_}) {
    inner->setPosition(3, 3);
    inner->setWidth(w - 6);
    inner->setHeight(h - 6);
    picture_->addChild(inner);
  }
  // Added last, so the border covers the edges of the frame and icon.
  picture_->addChild(border_);
  // One picture for both skins: a press does not change the look.
  setUpSkin(picture_);
  setDownSkin(picture_);
  trigger_ = triggeredSignal.add([this] { showDetail(); });
}

void GoodsView::setFrameName(const std::string& name) {
  frameName_ = name;
  // The texture is swapped on the existing image, which keeps its place in the stack; a name the
  // group lacks leaves the old picture.
  if (auto tex = UIMediator::getInstance().getTexture(name, kGroup)) frame_->setTexture(tex);
}

// Rank 4 gives "rank4_Image"; 0 and negative ranks fall to the first frame too.
void GoodsView::setFrame(int rank) {
  // Ranks up to 2 share the first frame; there is no "rank2_Image".
  setFrameName(rank <= 2 ? "rank1_Image" : "rank" + std::to_string(rank) + "_Image");
}

void GoodsView::setItemArr(const std::string& entry) {
  if (entry.empty()) return;
  // Both records go before the kind is read, so a trigger after an item entry can't open the card
  // or equipment of the entry before.
  card_.reset();
  equip_.reset();
  const auto fields = WidgetSupport::split(entry, ',');
  // split returns at least one piece, so the first field exists even when the entry has no comma.
  type = static_cast<int>(WidgetSupport::toNumber(fields[0]));
  // Missing fields count as 0: "1,205" is card 205 with a count of 0.
  const long long id = fields.size() > 1 ? WidgetSupport::toNumber(fields[1]) : 0;
  const int count = fields.size() > 2 ? static_cast<int>(WidgetSupport::toNumber(fields[2])) : 0;
  // Stays 0 when the record isn't found. loadIcon still takes that 0 as the current id, so an
  // earlier picture on its way no longer matches and is dropped.
  long long iconId = 0;
  if (type == 0) {
    auto item = ItemProxy::getInstance().getItem(id);
    setFrameName("rank1_Image");
    if (item) {
      iconId = item->propIcon;
      itemName = item->propName;
      itemDepict = item->description;
      itemColor = StaticFunctionClass::moneyColor(item->propId);
    } else {
      itemName.clear();
      itemDepict.clear();
      itemColor = 0;
    }
    itemNum = count;
  } else if (type == 1) {
    card_ = CardProxy::getInstance().getCard(id);
    if (card_) {
      iconId = card_->cardIconidS;
      setFrame(card_->cardRank);
      itemColor = StaticFunctionClass::itemColor(card_->cardRank);
      itemName = card_->cardName;
      itemNum = count;
      itemDepict = card_->cardDescription;
    } else {
      std::fprintf(stderr, "GoodsView: no card for %s\n", entry.c_str());
    }
  } else if (type == 2) {
    equip_ = EquipProxy::getInstance().getEquip(id);
    if (equip_) {
      iconId = equip_->equipIconidS;
      setFrame(equip_->equipRank);
      itemColor = StaticFunctionClass::itemColor(equip_->equipRank);
      itemName = equip_->equipName;
      itemNum = count;
      itemDepict = equip_->equipDescription;
    } else {
      std::fprintf(stderr, "GoodsView: no equipment for %s\n", entry.c_str());
    }
  } else {
    return;
  }
  loadIcon(iconId);
}

void GoodsView::addItem(long long imageId) { loadIcon(imageId); }

void GoodsView::loadIcon(long long imageId) {
  // Noted before the load, as a held texture calls back at once. Unlike the head boxes, an id of 0
  // is not replaced by the default head.
  iconId_ = imageId;
  std::weak_ptr<GoodsView> weak = std::static_pointer_cast<GoodsView>(shared_from_this());
  WidgetSupport::loadIcon(imageId, [weak, imageId](const auto& texture) {
    auto self = weak.lock();
    if (self && self->iconId_ == imageId && self->icon_) self->icon_->setTexture(texture);
  });
}

void GoodsView::showDetail() {
  if (card_) WidgetSupport::openCardDetail(card_);
  else if (equip_) WidgetSupport::openEquipDetail(equip_);
}

void GoodsView::dispose() {
  // The handler captures this, so it is cut before the children go.
  trigger_.disconnect();
  removeChildren(0, -1, true);
  engine::Button::dispose();
}

}  // namespace dorvane
