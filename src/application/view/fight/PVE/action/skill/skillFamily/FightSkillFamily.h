/*
 * Turns a skill type fixed at compile time into classes that are built from a scene, an action and
 * an end callback alone. Each template passes its N as the first constructor argument of its
 * side's action, which looks up the type's rule from it. The dispatcher alias joins the three
 * sides for one N, and the macro gives the listed types plain names.
 */
#pragma once
// The per-skill family: for each skill type N of 1-7 and 9-15 the dispatcher FightSkillAction<N>
// and its three side actions, one body per side with the type's rule.

#include "application/view/fight/PVE/action/skill/FightSkillSideDispatcher.h"
#include "application/view/fight/PVE/action/skill/skillFamily/FightSkillEnemyFamilyAction.h"
#include "application/view/fight/PVE/action/skill/skillFamily/FightSkillPVPEnemyFamilyAction.h"
#include "application/view/fight/PVE/action/skill/skillFamily/FightSkillSelfFamilyAction.h"

namespace dorvane {

// Adds only a constructor: FightSkillSelfFamily<7> hands 7 to a base class that takes the type as
// a run-time int.
template <int N>
class FightSkillSelfFamily : public FightSkillSelfFamilyAction {
 public:
  FightSkillSelfFamily(std::weak_ptr<FightSceneView> s, std::shared_ptr<FightActionObject> a, std::function<void()> e)
      : FightSkillSelfFamilyAction(N, std::move(s), std::move(a), std::move(e)) {}
};

template <int N>
class FightSkillEnemyFamily : public FightSkillEnemyFamilyAction {
 public:
  FightSkillEnemyFamily(std::weak_ptr<FightSceneView> s, std::shared_ptr<FightActionObject> a, std::function<void()> e)
      : FightSkillEnemyFamilyAction(N, std::move(s), std::move(a), std::move(e)) {}
};

template <int N>
class FightSkillPVPEnemyFamily : public FightSkillPVPEnemyFamilyAction {
 public:
  FightSkillPVPEnemyFamily(std::weak_ptr<FightSceneView> s, std::shared_ptr<FightActionObject> a,
                           std::function<void()> e)
      : FightSkillPVPEnemyFamilyAction(N, std::move(s), std::move(a), std::move(e)) {}
};

// The order is opposing player, own side, monster, the same as in FightSkillActionCommon.
template <int N>
using FightSkillFamilyDispatcher =
    FightSkillSideDispatcher<FightSkillPVPEnemyFamily<N>, FightSkillSelfFamily<N>, FightSkillEnemyFamily<N>>;

// N has to be a literal number, because ## pastes it into the name: 12 makes FightSkillAction12.
#define DORVANE_SKILL_FAMILY(N)                                   \
  using FightSkillAction##N = FightSkillFamilyDispatcher<N>;      \
  using FightSkillSelfAction##N = FightSkillSelfFamily<N>;        \
  using FightSkillEnemyAction##N = FightSkillEnemyFamily<N>;      \
  using FightSkillPVPEnemyAction##N = FightSkillPVPEnemyFamily<N>;

// A type added here also needs its row in FightSkillFamilyRule::of; without one, 16 would get the
// empty rule.
DORVANE_SKILL_FAMILY(1)
DORVANE_SKILL_FAMILY(2)
DORVANE_SKILL_FAMILY(3)
DORVANE_SKILL_FAMILY(4)
DORVANE_SKILL_FAMILY(5)
DORVANE_SKILL_FAMILY(6)
DORVANE_SKILL_FAMILY(7)
DORVANE_SKILL_FAMILY(9)
DORVANE_SKILL_FAMILY(10)
DORVANE_SKILL_FAMILY(11)
DORVANE_SKILL_FAMILY(12)
DORVANE_SKILL_FAMILY(13)
DORVANE_SKILL_FAMILY(14)
DORVANE_SKILL_FAMILY(15)

#undef DORVANE_SKILL_FAMILY

}  // namespace dorvane
