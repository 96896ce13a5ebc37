/*
 * Draws the line under a shop item: either its free-draw text or its price with a currency icon.
 * The constructor builds the background, the text and both icons once, with the icons hidden.
 * setGoodObj stores the goods and calls redraw, which switches between the two looks and makes a
 * new price field each time a price is shown. redraw reads the goods object afresh, so it can be
 * called again after the goods change.
 */
#include "application/view/ui/components/shop/ShopDescriptionView.h"

#include <string>

#include "ResourceModule.h"
#include "application/model/GoodsProxy.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

constexpr const char* kGroup = "shop_item";
constexpr int kTextSize = 28;
constexpr std::uint32_t kTextColour = 0xFFF2C0;

engine::ImagePtr picture(const char* name) {
  auto texture = UIMediator::getInstance().getTexture(name, kGroup);
  auto image = engine::Image::create(texture);
  image->setName(name);
  return image;
}

void centreVertically(engine::DisplayObject& object, float height) {
  object.setY((ShopDescriptionView::kHeight - height) / 2);
}

}  // namespace

ShopDescriptionView::ShopDescriptionView() {
  setName("ShopDescriptionView");
  background_ = picture("diwen_Image");
  // The background is stretched to the view's size only if its texture was found.
  if (background_->texture()) {
    background_->setWidth(kWidth);
    background_->setHeight(kHeight);
  }
  addChild(background_);
  description_ = engine::TextField::create(kWidth, kHeight, "", ResourceModule::nameFont, kTextSize, kTextColour);
  description_->setName("description_txt");
  description_->setHAlign(engine::HAlign::Center);
  description_->setVAlign(engine::VAlign::Center);
  addChild(description_);
  ingot_ = picture("money");
  silver_ = picture("glod");
  for (const auto& icon : {ingot_, silver_}) {
    icon->setVisible(false);
    addChild(icon);
  }
}

void ShopDescriptionView::setGoodObj(GoodsPtr goods) {
  goods_ = std::move(goods);
  redraw();
}

// Without goods the last drawing stays. Any free draws left take precedence over the price, which
// is then hidden together with both icons.
void ShopDescriptionView::redraw() {
  if (!goods_) return;
  const GoodsObject& g = *goods_;
  if (g.freeNum > 0) {
    description_->setText(GoodsProxy::getFreeNum(g.goodsDescription, g));
    description_->setVisible(true);
    if (price_) price_->setVisible(false);
    ingot_->setVisible(false);
    silver_->setVisible(false);
    return;
  }
  // The field's width depends on the number of digits, so the old one is removed and a new one
  // made rather than its text changed.
  if (price_) price_->removeFromParent(true);
  // The list price: the draw test compares the discounted one.
  const std::string digits = std::to_string(g.price);
  // Width is estimated per digit: a price of 1280 gets four times kDigitWidth.
  const float priceW = kDigitWidth * static_cast<float>(digits.size());
  price_ = engine::TextField::create(priceW, kHeight, digits, ResourceModule::nameFont, kTextSize, kTextColour);
  price_->setName("price_txt");
  price_->setHAlign(engine::HAlign::Center);
  price_->setVAlign(engine::VAlign::Center);
  addChild(price_);
  description_->setVisible(false);
  ingot_->setVisible(g.priceType == 1);
  silver_->setVisible(g.priceType == 2);
  const engine::ImagePtr& icon = g.priceType == 1 ? ingot_ : silver_;
  // A price type other than 1 or 2 shows no icon, so it takes no width and the digits are centred
  // alone.
  const float iconW = (g.priceType == 1 || g.priceType == 2) ? icon->width() : 0;
  // Digits and icon are centred as one block, icon on the right. In a view 200 wide, digits of 60
  // and an icon of 40 start at 50, and the icon sits at 110.
  price_->setX((kWidth - priceW - iconW) / 2);
  if (iconW > 0) {
    icon->setX(price_->x() + priceW);
    centreVertically(*icon, icon->height());
  }
}

}  // namespace dorvane
