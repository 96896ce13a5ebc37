// The classes of the wanted poster and chase and of the bandits.

#include "application/register/FeatureClasses.h"

#include <memory>

#include "application/RegisterClass.h"
#include "application/view/ui/components/SubViewRegistry.h"
#include "application/view/ui/components/bandits/BanditsListPopuoView.h"
#include "application/view/ui/components/bandits/RandomBanditsPopuoView.h"
#include "application/view/ui/components/wanted/WantedFightPopuoView.h"
#include "application/view/ui/components/wanted/WantedPopuoView.h"

namespace dorvane {

namespace {

template <typename View>
SubViewRegistry::Factory made() {
  return [](const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args) {
    return std::make_shared<View>(name, std::move(host), args);
  };
}

}  // namespace

void registerWantedBanditsClasses(RegisterClass& /*r*/) {
  SubViewRegistry::add("wanted", "WantedPopuoView", made<WantedPopuoView>());
  SubViewRegistry::add("wanted", "WantedFightPopuoView", made<WantedFightPopuoView>());
  SubViewRegistry::add("bandits", "RandomBanditsPopuoView", made<RandomBanditsPopuoView>());
  SubViewRegistry::add("bandits", "BanditsListPopuoView", made<BanditsListPopuoView>());
}

}  // namespace dorvane
