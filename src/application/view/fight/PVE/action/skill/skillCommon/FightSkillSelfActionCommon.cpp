#include "application/view/fight/PVE/action/skill/skillCommon/FightSkillSelfActionCommon.h"

#include "application/view/fight/FightSceneView.h"

namespace dorvane {

void FightSkillSelfActionCommon::play() {
  auto hub = scene();
  CardImgViewPtr card = attackSid > 0 && skillIndex == 0 ? skillkit::ownCard(*hub, attackSid) : nullptr;
  // The player, a later skill step or a card in no box: the same pause with nothing held, so
  // the action still ends.
  skillkit::hold(card ? card->cardImg_Panel : nullptr, skillkit::kHold, guarded([this] { endAction(); }));
}

}  // namespace dorvane
