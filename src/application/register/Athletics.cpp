// The classes of the athletics scene: the hub, the rank challenge list, the ranking and the free
// duel list.

#include "application/register/FeatureClasses.h"

#include <memory>

#include "application/RegisterClass.h"
#include "application/register/SubViewFactory.h"
#include "application/view/ui/components/SubViewRegistry.h"
#include "application/view/ui/components/athletics/AFreedoLearnListPopuoView.h"
#include "application/view/ui/components/athletics/ARankFightListPopuoView.h"
#include "application/view/ui/components/athletics/ARankPKRankListPopuoView.h"
#include "application/view/ui/components/athletics/AthleticsNavigateView.h"

namespace dorvane {

void registerAthleticsClasses(RegisterClass& /*r*/) {
  SubViewRegistry::add("athletics", "AthleticsNavigateView", madeSubView<AthleticsNavigateView>());
  SubViewRegistry::add("athletics", "ARankFightListPopuoView", madeSubView<ARankFightListPopuoView>());
  SubViewRegistry::add("athletics", "ARankPKRankListPopuoView", madeSubView<ARankPKRankListPopuoView>());
  SubViewRegistry::add("athletics", "AFreedoLearnListPopuoView", madeSubView<AFreedoLearnListPopuoView>());
}

}  // namespace dorvane
