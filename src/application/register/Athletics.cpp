// The classes of the athletics scene: the hub, the rank challenge list, the ranking and the free
// duel list.

#include "application/register/FeatureClasses.h"

#include <memory>

#include "application/RegisterClass.h"
#include "application/view/ui/components/SubViewRegistry.h"
#include "application/view/ui/components/athletics/AFreedoLearnListPopuoView.h"
#include "application/view/ui/components/athletics/ARankFightListPopuoView.h"
#include "application/view/ui/components/athletics/ARankPKRankListPopuoView.h"
#include "application/view/ui/components/athletics/AthleticsNavigateView.h"

namespace dorvane {

namespace {

template <typename View>
SubViewRegistry::Factory made() {
  return [](const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args) {
    return std::make_shared<View>(name, std::move(host), args);
  };
}

}  // namespace

void registerAthleticsClasses(RegisterClass& /*r*/) {
  SubViewRegistry::add("athletics", "AthleticsNavigateView", made<AthleticsNavigateView>());
  SubViewRegistry::add("athletics", "ARankFightListPopuoView", made<ARankFightListPopuoView>());
  SubViewRegistry::add("athletics", "ARankPKRankListPopuoView", made<ARankPKRankListPopuoView>());
  SubViewRegistry::add("athletics", "AFreedoLearnListPopuoView", made<AFreedoLearnListPopuoView>());
}

}  // namespace dorvane
