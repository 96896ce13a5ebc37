#pragma once
// A row of the shop's items tab: the gift row without the VIP refusal (below the level the button
// only greys and the server decides) and without the redraw after a purchase; its icon shows the
// first item of the contents and opens that item's details.

#include "application/view/ui/components/shop/ShopListItemClass.h"

namespace dorvane {

class ShopItemListItemClass : public ShopListItemClass {
 public:
  explicit ShopItemListItemClass(pugi::xml_node panelXml = {}) : ShopListItemClass(panelXml, false) {}
};

}  // namespace dorvane
