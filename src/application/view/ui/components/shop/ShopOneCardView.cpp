/*
 * Shows one card or one piece of equipment with its name below. The constructor stacks the layers
 * from back to front: an invisible base, the face panel, the plate and the name. setCard() or
 * setEquip() then stores the item, sets the name in its rank's colour and has the matching image
 * view fill the face.
 */
#include "application/view/ui/components/shop/ShopOneCardView.h"

#include "ResourceModule.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/ui/components/card/CardImgView.h"
#include "application/view/ui/components/card/EquipImgView.h"
#include "engine/display/Quad.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

constexpr float kPlateX = 42;
constexpr float kPlateY = 560;
constexpr float kPlateHeight = 60;
constexpr int kNameSize = 45;

}  // namespace

ShopOneCardView::ShopOneCardView() {
  setName("ShopOneCardView");
  // The view keeps its nominal size whatever it shows, so the grid places every item alike.
  auto base = engine::Quad::create(kWidth, kHeight, 0x000000);
  base->setAlpha(0);
  addChild(base);
  face_ = TPanel::create();
  face_->setName("face_panel");
  face_->wwidth = kFaceWidth;
  face_->hheight = kFaceHeight;
  addChild(face_);
  plate_ = engine::Image::create(UIMediator::getInstance().getTexture("choukadiwenda.png", "shop_chou"));
  plate_->setName("choukadiwenda.png");
  plate_->setPosition(kPlateX, kPlateY);
  if (plate_->texture()) plate_->setHeight(kPlateHeight);
  // Hidden until showName() runs, so a view without an item shows no bare plate.
  plate_->setVisible(false);
  addChild(plate_);
  name_ = engine::TextField::create(kWidth, kPlateHeight, "", ResourceModule::nameFont, kNameSize, 0xFFFFFF);
  name_->setName("name_txt");
  name_->setBold(true);
  name_->setHAlign(engine::HAlign::Center);
  name_->setVAlign(engine::VAlign::Center);
  // The name has the plate's y and height, so vertical centring puts it on the plate's middle
  // line.
  name_->setY(kPlateY);
  name_->setTouchable(false);
  addChild(name_);
}

void ShopOneCardView::setCard(CardPtr card) {
  card_ = std::move(card);
  // A null item returns before the plate, the name or the face is touched.
  if (!card_) return;
  showName(card_->cardName, card_->cardRank);
  CardImgView::create(face_, card_, 0, true, false, true, true);
}

void ShopOneCardView::setEquip(EquipPtr equip) {
  equip_ = std::move(equip);
  if (!equip_) return;
  showName(equip_->equipName, equip_->equipRank);
  EquipImgView::create(face_, equip_, true);
}

void ShopOneCardView::showName(const std::string& name, int rank) {
  plate_->setVisible(true);
  name_->setText(name);
  StaticFunctionClass::textColor(*name_, rank);
}

// Drops the view's hold on the item, so card() and equip() return null afterwards.
void ShopOneCardView::dispose() {
  card_.reset();
  equip_.reset();
  engine::Sprite::dispose();
}

}  // namespace dorvane
