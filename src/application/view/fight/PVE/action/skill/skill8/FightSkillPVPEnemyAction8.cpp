/*
 * Plays the opening through boxOrSkillName(), then lets acceptAction() choose an animation for
 * each target by its record type: 3 goes to passBox() and 2 to a monster's pulse. Both take over
 * done and call for no further step here.
 */
#include "application/view/fight/PVE/action/skill/skill8/FightSkillPVPEnemyAction8.h"

#include "application/view/fight/FightSceneView.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"

namespace dorvane {

namespace tw = engine::tweens;

void FightSkillPVPEnemyAction8::play() { boxOrSkillName(guarded([this] { acceptAction(); })); }

void FightSkillPVPEnemyAction8::acceptAction() {
  auto hub = scene();
  acceptTargetsByType([this, hub](int sid, int recordType, skillkit::Done done) {
    if (recordType == 3) return passBox(sid, std::move(done));
    if (recordType == 2) return skillkit::pulseMonster(*hub, sid, std::move(done));
    // The player's cards are not shown under the opponent's skill.
    return false;
  });
}

bool FightSkillPVPEnemyAction8::passBox(int sid, skillkit::Done done) {
  auto hub = scene();
  // The short id is resolved to a real id and that to the card; if either fails, false is returned
  // before anything is added to the scene.
  const auto entry = hub->shortIDToRealId(sid);
  CardPtr card = entry ? hub->getPVPEnemyCardItemInfo(static_cast<long long>(entry->realId)) : nullptr;
  if (!card) return false;
  auto box = std::make_shared<FightEnemyCardContainer>(fight_panel, card);
  box->setName("skill8Pass");
  box->setTouchable(false);
  box->setPosition(kPassFromX, kPassY);
  // The box starts transparent and fades in while it moves from x 520 to 777.
  box->setAlpha(0);
  hub->addChild(box);
  engine::TweenOptions options;
  std::weak_ptr<FightEnemyCardContainer> weak = box;
  // done() runs even if the box is already gone, so the target still reports its end.
  options.onComplete = [weak, done = std::move(done)] {
    if (auto gone = weak.lock()) {
      gone->delPanel();
      gone->removeFromParent(true);
    }
    done();
  };
  engine::TweenEngine::getInstance().to(box.get(), kPass, tw::values(tw::to(tw::x(box), kPassX), tw::to(tw::alpha(box), 1)),
                                        options);
  return true;
}

}  // namespace dorvane
