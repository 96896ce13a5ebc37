/*
 * Gives battle actions their shared start data, their single end and the choice of a side action.
 * A dispatcher turns the actor's side, the skill type and the single-or-group flag into a class
 * name, has the registry build that class, and starts it. The side action's end callback leads
 * back to the dispatcher's endAction, which passes the end on to whoever started the dispatcher.
 * Where nothing can be built, the dispatcher ends itself so that the caller is still told.
 */
#include "application/view/fight/PVE/action/skill/FightSkillBaseAction.h"

#include <array>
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
  // The scene is held weakly, so it is locked just long enough to take the round record; fightData
  // stays null if the scene is already gone.
  if (auto hub = fight_panel.lock()) fightData = hub->fightRound;
}

namespace {

// The member pointer picks which text of the skill record to split, so the four list getters share
// one null check.
std::vector<std::string> splitOf(const std::shared_ptr<FightActionObject>& action, std::string SkillObject::*field) {
  if (!action || !action->skillInfo) return {};
  return TextList::split((*action->skillInfo).*field, ",");
}

// "skill8.X" becomes kSkillPackage, a dot, then "skill8.X". The package is a constexpr literal, so
// it is ready when the table below is filled at start-up.
std::string skillClass(const char* rest) {
  // Appended, not added: gcc 12 at -O2 warns falsely on a string plus a literal.
  std::string name = FightSkillBaseAction::kSkillPackage;
  name += '.';
  name += rest;
  return name;
}

// The side actions' class names by side (the opposing player, the player, a monster) and kind (a
// single hit, a group hit, skill type 8, any other skill type). Made at start-up: every action
// looks one up.
const std::array<std::array<std::string, 4>, 3> kSideActions = {{
    {skillClass("skill0.FightSkillPVPEnemySingleAction0"), skillClass("skill0.FightSkillPVPEnemyGroupAction0"),
     skillClass("skill8.FightSkillPVPEnemyAction8"), skillClass("skillCommon.FightSkillPVPEnemyActionCommon")},
    {skillClass("skill0.FightSkillSelfSingleAction0"), skillClass("skill0.FightSkillSelfGroupAction0"),
     skillClass("skill8.FightSkillSelfAction8"), skillClass("skillCommon.FightSkillSelfActionCommon")},
    {skillClass("skill0.FightSkillEnemyAction0"), skillClass("skill0.FightSkillEnemyAction0"),
     skillClass("skill8.FightSkillEnemyAction8"), skillClass("skillCommon.FightSkillEnemyActionCommon")},
}};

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
  // The flag is set before anything else runs, so an endAction reached again from delEvent or the
  // callback returns here.
  if (std::exchange(ended_, true)) return;
  delEvent();
  // Taken out first: the callback starts the next action, which may drop this one.
  if (auto end = std::exchange(endCallAction, nullptr)) end();
}

const std::string& FightSkillBaseAction::sideActionName(int playerType, int type, int d1) {
  // A static empty string, because the function returns a reference that must outlive the call.
  static const std::string none;
  int side = -1;
  if (playerType < 0 || playerType == 3) side = 0;
  else if (playerType == 0 || playerType == 1) side = 1;
  else if (playerType == 2) side = 2;
  if (side < 0) return none;
  // d1 matters only for type 0. For example, playerType -1 with type 0 and d1 1 gives row 0,
  // column 1, the opposing player's group attack; type 5 gives column 3 whatever d1 is.
  const int kind = type == 0 ? (d1 == 0 ? 0 : 1) : type == 8 ? 2 : 3;
  return kSideActions[static_cast<std::size_t>(side)][static_cast<std::size_t>(kind)];
}

void FightSkillBaseAction::dispatchSide(int type) {
  if (fight_panel.expired() || !actionInfo) {
    endAction();
    return;
  }
  const std::string& name = sideActionName(actionInfo->playerType, type, actionInfo->d1);
  // This dispatcher owns the side action, so a strong pointer in its end callback would form a
  // cycle and neither would be freed. shared_from_this needs the dispatcher to be held by a
  // shared_ptr already.
  std::weak_ptr<FightSkillBaseAction> weak = shared_from_this();
  auto end = [weak] {
    if (auto self = weak.lock()) self->endAction();
  };
  if (!name.empty())
    skillAction = RegisterClass::getInstance().buildSkillAction(name, fight_panel, actionInfo, end);
  // Reached with null both for a side that has no name and for a name the registry builds nothing
  // for.
  if (!skillAction) {
    std::fprintf(stderr, "[battle] no side action for side %d of skill type %d; the action ends\n",
                 actionInfo->playerType, type);
    endAction();
    return;
  }
  // Nothing is touched after this call: the side action may end inside it, and the end callback
  // may then drop this dispatcher.
  skillAction->startAction();
}

}  // namespace dorvane
