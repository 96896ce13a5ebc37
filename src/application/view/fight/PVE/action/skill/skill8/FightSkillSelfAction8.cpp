#include "application/view/fight/PVE/action/skill/skill8/FightSkillSelfAction8.h"

#include "application/view/fight/FightSceneView.h"

namespace dorvane {

void FightSkillSelfAction8::play() {
  auto hub = scene();
  attackCardImg = attackSid > 0 && skillIndex == 0 ? skillkit::ownCard(*hub, attackSid) : nullptr;
  // Without a casting card in a box the pause is kept with nothing held.
  skillkit::hold(attackCardImg ? attackCardImg->cardImg_Panel : nullptr, skillkit::kHold,
                 guarded([this] { acceptAction(); }));
}

void FightSkillSelfAction8::acceptAction() {
  auto hub = scene();
  acceptTargets([this, hub](int sid, skillkit::Done done) {
    const auto entry = hub->shortIDToRealId(sid);
    if (!entry) return false;
    if (entry->type == 1) {
      auto card = skillkit::ownCard(*hub, sid);
      if (!card) return false;
      std::weak_ptr<FightSceneView> weakHub = hub;
      std::weak_ptr<CardImgView> weakCard = card;
      skillkit::hold(card->cardImg_Panel, kTargetHold, [weakHub, weakCard, done] {
        auto scene = weakHub.lock();
        auto face = weakCard.lock();
        if (scene && face && face->cardInfo)
          if (auto box = scene->getCardBoxItem(face->cardInfo->fCardIndex)) box->delSprite();
        done();
      });
      return true;
    }
    if (entry->type == 2) {
      auto enemy = skillkit::monster(*hub, sid);
      if (!enemy) return false;
      skillkit::pulse(enemy->imgContainer, done);
      return true;
    }
    return false;
  });
}

}  // namespace dorvane
