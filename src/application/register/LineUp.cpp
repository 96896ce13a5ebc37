// The classes of the line-up: the line-up screen and its two choosers, built by the line-up scene.

#include "application/register/FeatureClasses.h"

#include <memory>

#include "application/RegisterClass.h"
#include "application/register/SubViewFactory.h"
#include "application/view/ui/components/SubViewRegistry.h"
#include "application/view/ui/components/team/TeamCardListPopuoView.h"
#include "application/view/ui/components/team/TeamEquipListPopuoView.h"
#include "application/view/ui/components/team/TeamListPopuoView.h"

namespace dorvane {

void registerLineUpClasses(RegisterClass& /*r*/) {
  SubViewRegistry::add("team", "TeamListPopuoView", madeSubView<TeamListPopuoView>());
  SubViewRegistry::add("team", "TeamCardListPopuoView", madeSubView<TeamCardListPopuoView>());
  SubViewRegistry::add("team", "TeamEquipListPopuoView", madeSubView<TeamEquipListPopuoView>());
}

}  // namespace dorvane
