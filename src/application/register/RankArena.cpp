// The classes of the rank arena.

#include "application/register/FeatureClasses.h"

#include "application/RegisterClass.h"
#include "application/model/RankPKProxy.h"

namespace dorvane {

void registerRankArenaClasses(RegisterClass& r) {
  // Made now so rival cards find the rival's equipment from the start.
  RankPKProxy::getInstance();
  // Stand-ins until their screens are built.
  r.addEmptyHost("application.view.ui.components.team", "RivalTeamListPopuoView");
}

}  // namespace dorvane
