// The classes of strengthening and the backpack: the strengthening screens, built by the
// strengthening scene, and the backpack list, built by the backpack scene.

#include "application/register/FeatureClasses.h"

#include <memory>

#include "application/RegisterClass.h"
#include "application/view/ui/components/SubViewRegistry.h"
#include "application/view/ui/components/backpack/BackpackListPopuoView.h"
#include "application/view/ui/components/strengthen/StrengthenCardPopuoView.h"

namespace dorvane {

namespace {

template <typename View>
SubViewRegistry::Factory made() {
  return [](const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args) {
    return std::make_shared<View>(name, std::move(host), args);
  };
}

}  // namespace

void registerStrengthenClasses(RegisterClass& /*r*/) {
  SubViewRegistry::add("strengthen", "StrengthenCardPopuoView", made<StrengthenCardPopuoView>());
  SubViewRegistry::add("backpack", "BackpackListPopuoView", made<BackpackListPopuoView>());
}

}  // namespace dorvane
