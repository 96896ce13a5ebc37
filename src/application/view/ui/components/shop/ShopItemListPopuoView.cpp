/*
 * Gives the shared goods list its own list name, goods type and row class; loading, building and
 * disposal stay in the base.
 */
#include "application/view/ui/components/shop/ShopItemListPopuoView.h"

#include "application/view/ui/components/shop/ShopItemListItemClass.h"

namespace dorvane {

ShopItemListPopuoView::ShopItemListPopuoView(float height)
    : ShopGiftListPopuoView(height, "shopItem_list", 8,
                            [](pugi::xml_node row) { return std::make_shared<ShopItemListItemClass>(row); }) {
  setName("ShopItemListPopuoView");
}

}  // namespace dorvane
