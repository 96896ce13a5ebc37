#pragma once
// The side actions of the per-skill family (types 1-7 and 9-15), one class per side with the
// type's rule: who acts is shown first (a hop of the acting card or box, a pulse of the acting
// monster, or the skill step), then every target hops or pulses together, with the value word for
// the types that carry one. FightSkillSelfAction<N>, FightSkillEnemyAction<N> and
// FightSkillPVPEnemyAction<N> are the three sides' classes for type N (FightSkillFamily.h).

#include "application/view/fight/PVE/action/skill/FightSkillKit.h"
#include "application/view/fight/PVE/action/skill/skillFamily/FightSkillFamilyRule.h"

namespace dorvane {

class FightSkillFamilySideAction : public FightSkillSideAction {
 public:
  FightSkillFamilySideAction(int type, std::weak_ptr<FightSceneView> scene, std::shared_ptr<FightActionObject> action,
                             std::function<void()> endCallback)
      : FightSkillSideAction(std::move(scene), std::move(action), std::move(endCallback)),
        rule(FightSkillFamilyRule::of(type)) {}

  const FightSkillFamilyRule& rule;

 protected:
  // The target step: each target by its side's look-up; `show` is the side's choice per record.
  void acceptAction();
  virtual bool acceptTarget(int sid, int recordType, skillkit::Done done) = 0;
  // An own card's face hops, with the word at the face; `redraw` also redraws its attack figure.
  bool ownCardTarget(int sid, skillkit::Done done, bool redraw);
  // A monster pulses, with the word at its picture.
  bool monsterTarget(int sid, skillkit::Done done);
  // The word of this action's value on `parent`, when the type shows words.
  void word(const std::shared_ptr<engine::DisplayObjectContainer>& parent, float x, float y);
};

}  // namespace dorvane
