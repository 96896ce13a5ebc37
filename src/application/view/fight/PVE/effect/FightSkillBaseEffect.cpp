#include "application/view/fight/PVE/effect/FightSkillBaseEffect.h"

namespace dorvane {

FightSkillBaseEffect::~FightSkillBaseEffect() = default;

}  // namespace dorvane
