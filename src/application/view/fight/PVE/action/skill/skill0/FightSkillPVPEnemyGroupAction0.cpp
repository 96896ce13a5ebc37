#include "application/view/fight/PVE/action/skill/skill0/FightSkillPVPEnemyGroupAction0.h"

#include "application/view/fight/FightSceneView.h"
#include "application/view/fight/PVE/action/skill/FightHitShow.h"

namespace dorvane {

void FightSkillPVPEnemyGroupAction0::applyHpChange() {
  if (auto hub = fight_panel.lock()) FightHitShow::changeSelfHp(*hub, myHpValue);
  endAction();
}

}  // namespace dorvane
