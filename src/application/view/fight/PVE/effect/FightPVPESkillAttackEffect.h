#pragma once
// The flight of the opposing player's played cards: fixed clips by the number of cards (one to
// three; any other count makes none), each at its row's place, faded in, played, and at its frame
// marked "out" flown to the aim, growing and fading to 0.3. Only the count of launch points
// matters. "effect_end" comes when every clip made has arrived, after all are removed.

#include <memory>
#include <optional>
#include <vector>

#include "application/view/fight/PVE/effect/FightSkillFlightEffect.h"

namespace dorvane {

class FightPVPESkillAttackEffect : public FightSkillFlightEffect {
 public:
  static constexpr double kFadeIn = 0.5;
  static constexpr double kFlightBase = 0.1;
  static constexpr double kFlightStep = 0.1;
  static constexpr float kArrivalScale = 3;
  static constexpr float kArrivalAlpha = 0.3f;

  using FightSkillFlightEffect::FightSkillFlightEffect;

  const std::vector<int> oneEffectIDArr{1001};
  const std::vector<int> twoEffectIDArr{1002, 1003};
  const std::vector<int> threeEffectIDArr{1001, 1004, 1005};

 protected:
  Flight flight() const override;
  void makeClips(engine::Sprite& hub) override;
  engine::Connection flyOn(const FrameActionEffectPtr& clip, std::size_t j) override;
};

}  // namespace dorvane
