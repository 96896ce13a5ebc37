// The classes of the shop: the shop list, the draw result and the contents preview, built by the
// shop scene.

#include "application/register/FeatureClasses.h"

#include <memory>

#include "application/RegisterClass.h"
#include "application/register/SubViewFactory.h"
#include "application/view/ui/components/SubViewRegistry.h"
#include "application/view/ui/components/shop/ShopChouPopuoView.h"
#include "application/view/ui/components/shop/ShopListPopuoView.h"
#include "application/view/ui/components/shop/ShopPreviewListPopuoView.h"

namespace dorvane {

void registerShopClasses(RegisterClass& /*r*/) {
  SubViewRegistry::add("shop", "ShopListPopuoView", madeSubView<ShopListPopuoView>());
  SubViewRegistry::add("shop", "ShopChouPopuoView", madeSubView<ShopChouPopuoView>());
  SubViewRegistry::add("shop", "ShopPreviewListPopuoView", madeSubView<ShopPreviewListPopuoView>());
}

}  // namespace dorvane
