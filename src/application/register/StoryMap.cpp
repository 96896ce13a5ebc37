// The classes of the story map: the heads-up panel and the stage popup, built by the map scene.
// The map itself and the plot dialogue are built by the scene and the guide layer directly.

#include "application/register/FeatureClasses.h"

#include <memory>

#include "application/RegisterClass.h"
#include "application/register/SubViewFactory.h"
#include "application/view/ui/components/SubViewRegistry.h"
#include "application/view/ui/components/bright/BrightListPopuoView.h"
#include "application/view/ui/components/bright/TollgatePopuoView.h"

namespace dorvane {

void registerStoryMapClasses(RegisterClass& /*r*/) {
  SubViewRegistry::add("bright", "BrightListPopuoView", madeSubView<BrightListPopuoView>());
  SubViewRegistry::add("bright", "TollgatePopuoView", madeSubView<TollgatePopuoView>());
}

}  // namespace dorvane
