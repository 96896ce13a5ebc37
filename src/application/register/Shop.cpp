// The classes of the shop: the shop list, the draw result and the contents preview, built by the
// shop scene.

#include "application/register/FeatureClasses.h"

#include <memory>

#include "application/RegisterClass.h"
#include "application/view/ui/components/SubViewRegistry.h"
#include "application/view/ui/components/shop/ShopChouPopuoView.h"
#include "application/view/ui/components/shop/ShopListPopuoView.h"
#include "application/view/ui/components/shop/ShopPreviewListPopuoView.h"

namespace dorvane {

namespace {

template <typename View>
SubViewRegistry::Factory made() {
  return [](const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args) {
    return std::make_shared<View>(name, std::move(host), args);
  };
}

}  // namespace

void registerShopClasses(RegisterClass& /*r*/) {
  SubViewRegistry::add("shop", "ShopListPopuoView", made<ShopListPopuoView>());
  SubViewRegistry::add("shop", "ShopChouPopuoView", made<ShopChouPopuoView>());
  SubViewRegistry::add("shop", "ShopPreviewListPopuoView", made<ShopPreviewListPopuoView>());
}

}  // namespace dorvane
