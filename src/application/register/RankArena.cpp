// The classes of the rank arena: the arena screen, built by the rank arena scene, and the rival
// line-up popup, which the popup layer takes from the class registry.

#include "application/register/FeatureClasses.h"

#include <memory>

#include "application/RegisterClass.h"
#include "application/model/RankPKProxy.h"
#include "application/view/ui/components/SubViewRegistry.h"
#include "application/view/ui/components/pvpRank/PvpRankPopuoView.h"
#include "application/view/ui/components/team/RivalTeamListPopuoView.h"

namespace dorvane {

void registerRankArenaClasses(RegisterClass& r) {
  // Made now so rival cards find the rival's equipment from the start.
  RankPKProxy::getInstance();
  SubViewRegistry::add("pvpRank", "PvpRankPopuoView",
                       [](const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args) {
                         return std::make_shared<PvpRankPopuoView>(name, std::move(host), args);
                       });
  r.add("application.view.ui.components.team", "RivalTeamListPopuoView", RegisterClass::made<RivalTeamListPopuoView>());
}

}  // namespace dorvane
