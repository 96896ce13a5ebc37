// The classes of strengthening and the backpack: the strengthening screens, the material chooser
// and the breakthrough, built by the strengthening scene; the backpack list, the sell screen and
// its star filter, built by the backpack scene.

#include "application/register/FeatureClasses.h"

#include <memory>

#include "application/RegisterClass.h"
#include "application/register/SubViewFactory.h"
#include "application/view/ui/components/SubViewRegistry.h"
#include "application/view/ui/components/backpack/BackpackListPopuoView.h"
#include "application/view/ui/components/backpack/SellPopuoView.h"
#include "application/view/ui/components/backpack/SellSelectPopuoView.h"
#include "application/view/ui/components/strengthen/StrengDataListPopuoView.h"
#include "application/view/ui/components/strengthen/StrengthenBreakPopuoView.h"
#include "application/view/ui/components/strengthen/StrengthenCardPopuoView.h"
#include "application/view/ui/components/strengthen/StrengthenEquipPopuoView.h"

namespace dorvane {

void registerStrengthenClasses(RegisterClass& /*r*/) {
  SubViewRegistry::add("strengthen", "StrengthenCardPopuoView", madeSubView<StrengthenCardPopuoView>());
  SubViewRegistry::add("strengthen", "StrengthenEquipPopuoView", madeSubView<StrengthenEquipPopuoView>());
  SubViewRegistry::add("strengthen", "StrengDataListPopuoView", madeSubView<StrengDataListPopuoView>());
  SubViewRegistry::add("strengthen", "StrengthenBreakPopuoView", madeSubView<StrengthenBreakPopuoView>());
  SubViewRegistry::add("backpack", "BackpackListPopuoView", madeSubView<BackpackListPopuoView>());
  SubViewRegistry::add("backpack", "SellPopuoView", madeSubView<SellPopuoView>());
  SubViewRegistry::add("backpack", "SellSelectPopuoView", madeSubView<SellSelectPopuoView>());
}

}  // namespace dorvane
