// The classes of recharge and VIP: the recharge list and the two VIP popups, built by the popup
// host, and the shop scene's limited offers, purchase list, draw count popup, fragment screen and
// welfare list, built by the shop scene.

#include "application/register/FeatureClasses.h"

#include <memory>

#include "application/RegisterClass.h"
#include "application/view/ui/components/SubViewRegistry.h"
#include "application/view/ui/components/rechange/RechangeFareListPopuoView.h"
#include "application/view/ui/components/rechange/RechangeListPopuoView.h"
#include "application/view/ui/components/shop/CardOrEquipListPopuoView.h"
#include "application/view/ui/components/shop/QuackPopuoView.h"
#include "application/view/ui/components/shop/ShopSelectPopuoView.h"
#include "application/view/ui/components/smoke/SmokeEquipListPopuoView.h"
#include "application/view/ui/components/smoke/SmokeListPopuoView.h"
#include "application/view/ui/components/vip/VipPreviewListPopuoView.h"
#include "application/view/ui/components/vip/VipViewPopuoView.h"

namespace dorvane {

namespace {

// Registers views that are later built by name, through two registries with different factory
// shapes. popup makes factories for RegisterClass, keyed by a full package and a class name, where
// the data may be absent; subView makes factories for SubViewRegistry, keyed by a short scene name
// and a class name, where a payload is required. Each factory call makes a new view and hands it
// its host as a weak pointer.
template <typename View>
RegisterClass::Factory popup() {
  return [](const std::string& name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data) {
    // The optional is passed on whole, so an absent payload reaches the view as such and its
    // constructor has to accept that.
    return std::make_shared<View>(name, std::move(host), std::move(data));
  };
}

template <typename View>
SubViewRegistry::Factory subView() {
  // args is a const reference and is handed on as it is, while the host pointer is the lambda's
  // own copy and can be moved.
  return [](const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args) {
    return std::make_shared<View>(name, std::move(host), args);
  };
}

}  // namespace

void registerRechargeClasses(RegisterClass& r) {
  r.add("application.view.ui.components.rechange", "RechangeListPopuoView", popup<RechangeListPopuoView>());
  r.add("application.view.ui.components.vip", "VipViewPopuoView", popup<VipViewPopuoView>());
  r.add("application.view.ui.components.vip", "VipPreviewListPopuoView", popup<VipPreviewListPopuoView>());
  // The first key is shop for all six, though some of their headers lie in the smoke and rechange
  // folders: it does not follow the folder.
  SubViewRegistry::add("shop", "SmokeListPopuoView", subView<SmokeListPopuoView>());
  SubViewRegistry::add("shop", "SmokeEquipListPopuoView", subView<SmokeEquipListPopuoView>());
  SubViewRegistry::add("shop", "CardOrEquipListPopuoView", subView<CardOrEquipListPopuoView>());
  SubViewRegistry::add("shop", "ShopSelectPopuoView", subView<ShopSelectPopuoView>());
  SubViewRegistry::add("shop", "QuackPopuoView", subView<QuackPopuoView>());
  SubViewRegistry::add("shop", "RechangeFareListPopuoView", subView<RechangeFareListPopuoView>());
}

}  // namespace dorvane
