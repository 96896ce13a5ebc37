/*
 * Looks up a type's rule in a static table that outlives the actions, which keep a reference to
 * their row.
 */
#include "application/view/fight/PVE/action/skill/skillFamily/FightSkillFamilyRule.h"

#include <array>

namespace dorvane {

const FightSkillFamilyRule& FightSkillFamilyRule::of(int type) {
  // The position is the key and the type column is not checked, so rows must stay in order: of(7)
  // reads effect 22 with value words, while of(16) and of(-1) read row 0.
  static const std::array<FightSkillFamilyRule, 16> rules{{
      {0, 0, false, false, false},
      {1, 19, false, false, false},
      {2, 12, false, false, false},
      {3, 13, false, false, false},
      {4, 23, false, false, false},
      {5, 17, false, false, false},
      {6, 18, false, false, false},
      {7, 22, true, false, false},
      {8, 0, false, false, false},
      {9, 0, false, false, false},
      {10, 0, true, false, false},
      {11, 15, true, true, false},
      {12, 21, true, false, false},
      {13, 14, true, false, false},
      {14, 11, true, false, true},
      {15, 0, true, false, false},
  }};
  return type >= 0 && type < 16 ? rules[static_cast<std::size_t>(type)] : rules[0];
}

}  // namespace dorvane
