/*
 * Holds the target step shared by the three sides: acceptAction sends targets to the side's
 * acceptTarget, which may use the helpers here. True means that an animation has taken `done`;
 * false means that nothing started and `done` was not used.
 */
#include "application/view/fight/PVE/action/skill/skillFamily/FightSkillFamilySideAction.h"

#include "application/view/fight/FightSceneView.h"

namespace dorvane {

void FightSkillFamilySideAction::acceptAction() {
  acceptTargetsByType(
      [this](int sid, int recordType, skillkit::Done done) { return acceptTarget(sid, recordType, std::move(done)); });
}

// The own side passes its valueWords flag as `redraw`, so there the word and the new attack figure
// go together.
bool FightSkillFamilySideAction::ownCardTarget(int sid, skillkit::Done done, bool redraw) {
  auto hub = scene();
  auto card = skillkit::ownCard(*hub, sid);
  if (!card || !card->cardImg_Panel) return false;
  // A face still in its hand box stands in the box's coordinates; the word goes on the scene.
  const engine::Point at = skillkit::placeInScene(*hub, card->cardImg_Panel);
  word(hub, at.x, at.y);
  skillkit::hop(card->cardImg_Panel, std::move(done));
  if (redraw) card->updataAtkFun(skillValue);
  return true;
}

bool FightSkillFamilySideAction::monsterTarget(int sid, skillkit::Done done) {
  auto hub = scene();
  auto enemy = skillkit::monster(*hub, sid);
  if (!enemy) return false;
  const engine::Point at = skillkit::placeInScene(*hub, enemy->imgContainer);
  word(hub, at.x, at.y);
  skillkit::pulse(enemy->imgContainer, std::move(done));
  return true;
}

// x and y must be in the coordinates of `parent`.
void FightSkillFamilySideAction::word(const std::shared_ptr<engine::DisplayObjectContainer>& parent, float x, float y) {
  if (rule.valueWords) skillkit::showValueWord(parent, skillValue, x, y);
}

}  // namespace dorvane
