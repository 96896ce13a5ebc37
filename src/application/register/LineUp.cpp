// The classes of the line-up: the line-up screen and its two choosers, built by the line-up scene.

#include "application/register/FeatureClasses.h"

#include <memory>

#include "application/RegisterClass.h"
#include "application/view/ui/components/SubViewRegistry.h"
#include "application/view/ui/components/team/TeamCardListPopuoView.h"
#include "application/view/ui/components/team/TeamEquipListPopuoView.h"
#include "application/view/ui/components/team/TeamListPopuoView.h"

namespace dorvane {

namespace {

template <typename View>
SubViewRegistry::Factory made() {
  return [](const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args) {
    return std::make_shared<View>(name, std::move(host), args);
  };
}

}  // namespace

void registerLineUpClasses(RegisterClass& /*r*/) {
  SubViewRegistry::add("team", "TeamListPopuoView", made<TeamListPopuoView>());
  SubViewRegistry::add("team", "TeamCardListPopuoView", made<TeamCardListPopuoView>());
  SubViewRegistry::add("team", "TeamEquipListPopuoView", made<TeamEquipListPopuoView>());
}

}  // namespace dorvane
