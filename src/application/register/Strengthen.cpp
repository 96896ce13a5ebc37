// The classes of strengthening and the backpack: the strengthening screens, the material chooser
// and the breakthrough, built by the strengthening scene; the backpack list, the sell screen and
// its star filter, built by the backpack scene.

#include "application/register/FeatureClasses.h"

#include <memory>

#include "application/RegisterClass.h"
#include "application/view/ui/components/SubViewRegistry.h"
#include "application/view/ui/components/backpack/BackpackListPopuoView.h"
#include "application/view/ui/components/backpack/SellPopuoView.h"
#include "application/view/ui/components/backpack/SellSelectPopuoView.h"
#include "application/view/ui/components/strengthen/StrengDataListPopuoView.h"
#include "application/view/ui/components/strengthen/StrengthenBreakPopuoView.h"
#include "application/view/ui/components/strengthen/StrengthenCardPopuoView.h"
#include "application/view/ui/components/strengthen/StrengthenEquipPopuoView.h"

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
  SubViewRegistry::add("strengthen", "StrengthenEquipPopuoView", made<StrengthenEquipPopuoView>());
  SubViewRegistry::add("strengthen", "StrengDataListPopuoView", made<StrengDataListPopuoView>());
  SubViewRegistry::add("strengthen", "StrengthenBreakPopuoView", made<StrengthenBreakPopuoView>());
  SubViewRegistry::add("backpack", "BackpackListPopuoView", made<BackpackListPopuoView>());
  SubViewRegistry::add("backpack", "SellPopuoView", made<SellPopuoView>());
  SubViewRegistry::add("backpack", "SellSelectPopuoView", made<SellSelectPopuoView>());
}

}  // namespace dorvane
