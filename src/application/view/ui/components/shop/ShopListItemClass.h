#pragma once
// A gift-pack row of the shop: name, list price, price paid, description, the pack's icon and a
// buy button or the sold-out mark. The button greys below the pack's VIP level and then refuses
// with the VIP prompt; a purchase floats the contents and redraws the row, so the sold-out mark
// shows at once. A tap on the icon previews the contents.
//
// The items tab's row (ShopItemListItemClass) is this row with its own differences: the icon
// shows the first item of the contents, the VIP level only greys, and no redraw follows.

#include <memory>
#include <vector>

#include "application/view/ui/common/GoodsView.h"
#include "application/vo/object/GoodsObject.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class ShopListItemClass : public BasicItemRenderer {
 public:
  static constexpr float kIconX = 20;
  static constexpr float kIconY = 20;

  explicit ShopListItemClass(pugi::xml_node panelXml = {});

  void commitData() override;
  void dispose() override;

  // The row's goods, from the list's data {"goodsId"}.
  GoodsPtr goods() const;
  void buy();

  const TButtonPtr& buyButton() const { return buyBtn_; }
  const TImagePtr& soldOutMark() const { return soldOut_; }
  const GoodsViewPtr& icon() const { return icon_; }
  TTextPtr text(const std::string& name) const;
  bool isGrey() const;

 protected:
  ShopListItemClass(pugi::xml_node panelXml, bool giftRow);
  void showPanel() override;

 private:
  void redraw(const GoodsObject& goods);
  void bought(int goodsId);
  void previewContents();

  bool giftRow_ = true;
  TTextPtr nameTxt_, oldPriceTxt_, priceTxt_, depictTxt_;
  TImagePtr soldOut_;
  TButtonPtr buyBtn_;
  GoodsViewPtr icon_;
  std::vector<engine::Connection> conns_;
};

}  // namespace dorvane
