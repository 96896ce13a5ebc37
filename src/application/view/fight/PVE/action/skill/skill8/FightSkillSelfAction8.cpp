/*
 * Holds the caster for a moment, then handles the targets by record type: 1 removes an own card's
 * box after a short hold, 2 pulses a monster.
 */
#include "application/view/fight/PVE/action/skill/skill8/FightSkillSelfAction8.h"

#include "application/view/fight/FightSceneView.h"

namespace dorvane {

void FightSkillSelfAction8::play() {
  auto hub = scene();
  // The caster is looked up only at skill index 0 and with a positive attackSid; otherwise the
  // pointer is null.
  attackCardImg = attackSid > 0 && skillIndex == 0 ? skillkit::ownCard(*hub, attackSid) : nullptr;
  // Without a casting card in a box the pause is kept with nothing held.
  skillkit::hold(attackCardImg ? attackCardImg->cardImg_Panel : nullptr, skillkit::kHold,
                 guarded([this] { acceptAction(); }));
}

void FightSkillSelfAction8::acceptAction() {
  auto hub = scene();
  acceptTargetsByType([hub](int sid, int recordType, skillkit::Done done) {
    if (recordType == 1) {
      auto card = skillkit::ownCard(*hub, sid);
      if (!card) return false;
      std::weak_ptr<FightSceneView> weakHub = hub;
      std::weak_ptr<CardImgView> weakCard = card;
      // The box is removed before done() reports the end. If the scene or card has gone meanwhile,
      // the removal is skipped and done() still runs.
      skillkit::hold(card->cardImg_Panel, kTargetHold, [weakHub, weakCard, done] {
        auto scene = weakHub.lock();
        auto face = weakCard.lock();
        if (scene && face && face->cardInfo)
          if (auto box = scene->getCardBoxItem(face->cardInfo->fCardIndex)) box->delSprite();
        done();
      });
      return true;
    }
    if (recordType == 2) return skillkit::pulseMonster(*hub, sid, std::move(done));
    return false;
  });
}

}  // namespace dorvane
