// The classes of the wanted poster and chase and of the bandits.

#include "application/register/FeatureClasses.h"

#include <memory>

#include "application/RegisterClass.h"
#include "application/register/SubViewFactory.h"
#include "application/view/ui/components/SubViewRegistry.h"
#include "application/view/ui/components/bandits/BanditsListPopuoView.h"
#include "application/view/ui/components/bandits/RandomBanditsPopuoView.h"
#include "application/view/ui/components/wanted/WantedFightPopuoView.h"
#include "application/view/ui/components/wanted/WantedPopuoView.h"

namespace dorvane {

// Files four popup classes under two group names, "wanted" and "bandits", in the shared
// SubViewRegistry; the RegisterClass argument goes unused. The key texts repeat the class names by
// hand, so renaming a class does not rename its key, and a lookup by the old text still finds it.
void registerWantedBanditsClasses(RegisterClass& /*r*/) {
  SubViewRegistry::add("wanted", "WantedPopuoView", madeSubView<WantedPopuoView>());
  SubViewRegistry::add("wanted", "WantedFightPopuoView", madeSubView<WantedFightPopuoView>());
  SubViewRegistry::add("bandits", "RandomBanditsPopuoView", madeSubView<RandomBanditsPopuoView>());
  SubViewRegistry::add("bandits", "BanditsListPopuoView", madeSubView<BanditsListPopuoView>());
}

}  // namespace dorvane
