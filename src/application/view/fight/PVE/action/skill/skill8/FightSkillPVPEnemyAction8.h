#pragma once
// Skill 8 of the opposing side: at a card's first step its revealed box hops, otherwise the
// skill's name rises; then each opposing card among the targets passes across the scene as a box
// of its own, and each monster pulses.

#include "application/view/fight/PVE/action/skill/FightSkillKit.h"

namespace dorvane {

class FightSkillPVPEnemyAction8 : public FightSkillSideAction {
 public:
  static constexpr float kPassFromX = 520;
  static constexpr float kPassX = 777;
  static constexpr float kPassY = 200;
  static constexpr double kPass = 0.3;
  using FightSkillSideAction::FightSkillSideAction;

 protected:
  void play() override;

 private:
  void acceptAction();
  // The opposing card's own box passes across the scene, then goes.
  bool passBox(int sid, skillkit::Done done);
};

}  // namespace dorvane
