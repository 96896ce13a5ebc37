#pragma once
// What sets one skill type of the per-skill family apart from the others: the form of its skill
// step (an effect clip with its effect id, then a glow; or the skill's name in black), whether its
// targets show value words, and the two types with a rule of their own (11 shows an own target
// card only with a skill record; 14 shows its value as a digit figure at the acting card).

namespace dorvane {

struct FightSkillFamilyRule {
  int type = 0;
  // 0 for the name-label form of the skill step.
  int effectId = 0;
  bool valueWords = false;
  bool ownTargetNeedsSkill = false;
  bool digitFigure = false;

  bool labelForm() const { return effectId == 0; }
  // The rule of a family type (1-7, 9-15); a type outside the family gets an empty rule.
  static const FightSkillFamilyRule& of(int type);
};

}  // namespace dorvane
