/*
 * Starts battle actions for a side and makes sure each action ends once. dispatchSide turns the
 * actor's side, the skill type and the single-or-group flag into a class name, has the class
 * registry build that action, keeps it in skillAction and starts it. When the side action ends,
 * its callback comes back into endAction here, which passes the end on to the caller's callback.
 * dispatchSide calls shared_from_this, so the action must already be owned by a shared_ptr when it
 * is started.
 */
#include "application/view/fight/PVE/action/skill/FightSkillBaseAction.h"

#include <cstdio>
#include <utility>

#include "application/RegisterClass.h"
#include "application/utils/TextList.h"
#include "application/view/fight/FightSceneView.h"

namespace dorvane {

FightSkillBaseAction::FightSkillBaseAction(std::weak_ptr<FightSceneView> scene,
                                           std::shared_ptr<FightActionObject> action,
                                           std::function<void()> endCallback)
    : fight_panel(std::move(scene)), actionInfo(std::move(action)), endCallAction(std::move(endCallback)) {
  if (auto hub = fight_panel.lock()) fightData = hub->fightRound;
}

namespace {

// The member pointer picks which comma-joined field of the skill record is split, so the four list
// getters share one null check; without an action or skill record the list is empty.
std::vector<std::string> splitOf(const std::shared_ptr<FightActionObject>& action, std::string SkillObject::*field) {
  if (!action || !action->skillInfo) return {};
  return TextList::split((*action->skillInfo).*field, ",");
}

}  // namespace

std::vector<std::string> FightSkillBaseAction::effectList() const { return splitOf(actionInfo, &SkillObject::effectId); }
std::vector<std::string> FightSkillBaseAction::unEffectList() const {
  return splitOf(actionInfo, &SkillObject::unEffectId);
}
std::vector<std::string> FightSkillBaseAction::soundList() const { return splitOf(actionInfo, &SkillObject::soundId); }
std::vector<std::string> FightSkillBaseAction::unSoundList() const {
  return splitOf(actionInfo, &SkillObject::unSoundId);
}

void FightSkillBaseAction::endAction() {
  // The flag is set before anything else runs, so an end reached again from inside delEvent or the
  // callback returns here.
  if (std::exchange(ended_, true)) return;
  delEvent();
  // Taken out first: the callback starts the next action, which may drop this one.
  if (auto end = std::exchange(endCallAction, nullptr)) end();
}

std::string FightSkillBaseAction::sideActionName(int playerType, int type, int d1) {
  enum class Side { PVPEnemy, Self, Enemy, None };
  Side side = Side::None;
  if (playerType < 0 || playerType == 3) side = Side::PVPEnemy;
  else if (playerType == 0 || playerType == 1) side = Side::Self;
  else if (playerType == 2) side = Side::Enemy;
  if (side == Side::None) return {};

  const std::string package = std::string(kSkillPackage) + ".";
  if (type == 0) {
    const bool single = d1 == 0;
    switch (side) {
      case Side::PVPEnemy:
        return package + "skill0." + (single ? "FightSkillPVPEnemySingleAction0" : "FightSkillPVPEnemyGroupAction0");
      case Side::Self:
        return package + "skill0." + (single ? "FightSkillSelfSingleAction0" : "FightSkillSelfGroupAction0");
      default:
        return package + "skill0.FightSkillEnemyAction0";
    }
  }
  // Side 2 with type 5 gives the package followed by "skillCommon.FightSkillEnemyActionCommon";
  // with type 8 it gives "skill8.FightSkillEnemyAction8". d1 plays no part from here on.
  const std::string suffix = type == 8 ? "Action8" : "ActionCommon";
  const std::string folder = type == 8 ? "skill8." : "skillCommon.";
  switch (side) {
    case Side::PVPEnemy: return package + folder + "FightSkillPVPEnemy" + suffix;
    case Side::Self: return package + folder + "FightSkillSelf" + suffix;
    default: return package + folder + "FightSkillEnemy" + suffix;
  }
}

void FightSkillBaseAction::dispatchSide(int type) {
  if (fight_panel.expired() || !actionInfo) {
    endAction();
    return;
  }
  const std::string name = sideActionName(actionInfo->playerType, type, actionInfo->d1);
  std::weak_ptr<FightSkillBaseAction> weak = shared_from_this();
  // This object owns skillAction, which is handed the callback; a strong capture could tie the two
  // into a cycle that keeps both alive.
  auto end = [weak] {
    if (auto self = weak.lock()) self->endAction();
  };
  if (!name.empty())
    skillAction = RegisterClass::getInstance().buildSkillAction(name, fight_panel, actionInfo, end);
  if (!skillAction) {
    std::fprintf(stderr, "[battle] no side action for side %d of skill type %d; the action ends\n",
                 actionInfo->playerType, type);
    endAction();
    return;
  }
  skillAction->startAction();
}

}  // namespace dorvane
