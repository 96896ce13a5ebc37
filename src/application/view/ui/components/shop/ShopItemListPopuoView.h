#pragma once
// The items tab of the shop: the on-sale goods of type 8, with ShopItemListItemClass rows.

#include "application/view/ui/components/shop/ShopGiftListPopuoView.h"

namespace dorvane {

class ShopItemListPopuoView : public ShopGiftListPopuoView {
 public:
  explicit ShopItemListPopuoView(float height);
};

}  // namespace dorvane
