#pragma once
// Skill 8 of one of the player's cards: the caster holds still a moment, then each own card among
// the targets leaves its box (hand or table) and each monster among them pulses.

#include "application/view/fight/PVE/action/skill/FightSkillKit.h"

namespace dorvane {

class FightSkillSelfAction8 : public FightSkillSideAction {
 public:
  static constexpr double kTargetHold = 0.1;
  using FightSkillSideAction::FightSkillSideAction;

  CardImgViewPtr attackCardImg;

 protected:
  void play() override;

 private:
  void acceptAction();
};

}  // namespace dorvane
