#include "application/view/fight/PVE/action/skill/skill8/FightSkillPVPEnemyAction8.h"

#include "application/view/fight/FightSceneView.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"

namespace dorvane {

namespace tw = engine::tweens;

void FightSkillPVPEnemyAction8::play() {
  auto hub = scene();
  auto next = guarded([this] { acceptAction(); });
  if (attackSid > 0 && skillIndex == 0) {
    // A box already sent away shows nothing; the targets still play.
    if (auto box = skillkit::revealedBox(*hub, attackSid)) skillkit::hop(box, next);
    else next();
    return;
  }
  skillkit::nameLabel(hub, actionInfo->skillInfo, next);
}

void FightSkillPVPEnemyAction8::acceptAction() {
  auto hub = scene();
  acceptTargets([this, hub](int sid, skillkit::Done done) {
    const auto entry = hub->shortIDToRealId(sid);
    if (!entry) return false;
    if (entry->type == 3) {
      CardPtr card = hub->getPVPEnemyCardItemInfo(static_cast<long long>(entry->realId));
      if (!card) return false;
      auto box = std::make_shared<FightEnemyCardContainer>(fight_panel, card);
      box->setName("skill8Pass");
      box->setTouchable(false);
      box->setPosition(kPassFromX, kPassY);
      box->setAlpha(0);
      hub->addChild(box);
      engine::TweenOptions options;
      std::weak_ptr<FightEnemyCardContainer> weak = box;
      options.onComplete = [weak, done] {
        if (auto gone = weak.lock()) {
          gone->delPanel();
          gone->removeFromParent(true);
        }
        done();
      };
      engine::TweenEngine::getInstance().to(box.get(), kPass, {tw::to(tw::x(box), kPassX), tw::to(tw::alpha(box), 1)},
                                            options);
      return true;
    }
    if (entry->type == 2) {
      auto enemy = skillkit::monster(*hub, sid);
      if (!enemy) return false;
      skillkit::pulse(enemy->imgContainer, done);
      return true;
    }
    // The player's cards are not shown under the opponent's skill.
    return false;
  });
}

}  // namespace dorvane
