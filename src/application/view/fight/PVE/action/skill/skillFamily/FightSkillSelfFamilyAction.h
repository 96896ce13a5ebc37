#pragma once
// The own side of the family: the acting card hops, or the skill step plays (an effect clip and
// a glow that stays on the card, or the skill's name in black); then the targets, or type 14's
// digit figure at the acting card.

#include "application/view/fight/PVE/action/skill/skillFamily/FightSkillFamilySideAction.h"
#include "application/view/fight/PVE/effect/FrameActionEffect.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class FightSkillSelfFamilyAction : public FightSkillFamilySideAction {
 public:
  using FightSkillFamilySideAction::FightSkillFamilySideAction;
  void delEvent() override { clipEnd_.disconnect(); }

  CardImgViewPtr attackCardImg;
  std::shared_ptr<engine::FragmentFilter> txtFilter;

 protected:
  void play() override;
  bool acceptTarget(int sid, int recordType, skillkit::Done done) override;

 private:
  void skillAction();
  void effectDeformComplete(const FrameActionEffectPtr& clip);
  void setfilterFun();
  void afterFirstStep();
  void valueStep();

  engine::Connection clipEnd_;
};

}  // namespace dorvane
