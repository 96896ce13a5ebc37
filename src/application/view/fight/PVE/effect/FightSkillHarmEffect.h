#pragma once
// The hit on one target: the clip of row 10, centred on the hit point, playing as soon as it is
// shown. "effect_start" comes inside createEffect; "effect_end" when the clip has played through
// and is off the scene. Without the row, or a row without frames, nothing happens.

#include <memory>
#include <optional>

#include "application/view/fight/PVE/effect/FightSkillBaseEffect.h"

namespace dorvane {

class FightSkillHarmEffect : public FightSkillBaseEffect {
 public:
  static constexpr int kRow = 10;

  FightSkillHarmEffect(std::weak_ptr<engine::Sprite> hub, std::optional<EffectPoint> hit);
  ~FightSkillHarmEffect() override;

  void createEffect() override;
  void delEvent() override;
  std::size_t madeClips() const override { return made_ ? 1 : 0; }

  std::weak_ptr<engine::Sprite> fight_panel;
  std::optional<EffectPoint> accept;
  FrameActionEffectPtr effectMC;

 private:
  void clipEnded();

  engine::Connection clipEnd_;
  bool made_ = false;
};

}  // namespace dorvane
