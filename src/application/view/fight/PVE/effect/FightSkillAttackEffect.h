#pragma once
// The flight of the player's played cards: one clip per card, its row chosen by how far the aim
// lies to the left or right of the card, held transparent, faded in, played, then flown into the
// aim's centre, shrinking and fading. "effect_end" comes when every clip made has arrived; a
// card whose row is missing (or has no frames) gets no clip and is not waited for.

#include <memory>
#include <optional>
#include <vector>

#include "application/view/fight/PVE/effect/FightSkillFlightEffect.h"

namespace dorvane {

class FightSkillAttackEffect : public FightSkillFlightEffect {
 public:
  static constexpr double kFadeIn = 0.2;
  static constexpr double kFlightBase = 0.05;
  static constexpr double kFlightStep = 0.05;
  static constexpr float kArrivalScale = 0.2f;

  using FightSkillFlightEffect::FightSkillFlightEffect;

  const float interval = 75;

 protected:
  Flight flight() const override;
  void makeClips(engine::Sprite& hub) override;
  engine::Connection flyOn(const FrameActionEffectPtr& clip, std::size_t j) override;
};

}  // namespace dorvane
