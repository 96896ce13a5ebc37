#pragma once
// One caption under a draw button: while the goods has free draws left, its description with the
// count ("每天登陆" over "免费抽取2次"); otherwise the list price with the icon of its currency
// ("money" ingots, "glod" silver), centred as one group.

#include <memory>

#include "application/vo/object/GoodsObject.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

namespace dorvane {

class ShopDescriptionView : public engine::Sprite {
 public:
  static constexpr float kWidth = 256;
  static constexpr float kHeight = 80;
  static constexpr float kDigitWidth = 20;

  ShopDescriptionView();

  // Binding a goods redraws the caption.
  void setGoodObj(GoodsPtr goods);
  const GoodsPtr& goodObj() const { return goods_; }

  const std::shared_ptr<engine::TextField>& description() const { return description_; }
  // The price text of the last redraw; null while the description shows.
  const std::shared_ptr<engine::TextField>& priceText() const { return price_; }
  const engine::ImagePtr& ingotIcon() const { return ingot_; }
  const engine::ImagePtr& silverIcon() const { return silver_; }

 private:
  void redraw();

  GoodsPtr goods_;
  engine::ImagePtr background_;
  std::shared_ptr<engine::TextField> description_;
  std::shared_ptr<engine::TextField> price_;
  engine::ImagePtr ingot_;
  engine::ImagePtr silver_;
};

using ShopDescriptionViewPtr = std::shared_ptr<ShopDescriptionView>;

}  // namespace dorvane
