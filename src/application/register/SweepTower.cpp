// The classes of the sweep, the fame rewards and the tower.

#include "application/register/FeatureClasses.h"

#include "application/RegisterClass.h"

namespace dorvane {

void registerSweepTowerClasses(RegisterClass& r) {
  // Stand-ins until their screens are built.
  r.addEmptyHost("application.view.ui.components.bright", "BrightResultView");
  r.addEmptyHost("application.view.ui.components.pata", "PataRankListPopuoView");
  r.addEmptyHost("application.view.ui.components.pata", "PataAwardListPopuoView");
}

}  // namespace dorvane
