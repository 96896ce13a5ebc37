// The classes of the rank arena.

#include "application/register/FeatureClasses.h"

#include "application/RegisterClass.h"

namespace dorvane {

void registerRankArenaClasses(RegisterClass& r) {
  // Stand-ins until their screens are built.
  r.addEmptyHost("application.view.ui.components.team", "RivalTeamListPopuoView");
}

}  // namespace dorvane
