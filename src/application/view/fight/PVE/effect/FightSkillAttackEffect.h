#pragma once
// The flight of the player's played cards: one clip per card, its row chosen by how far the aim
// lies to the left or right of the card, held transparent, faded in, played, then flown into the
// aim's centre, shrinking and fading. "effect_end" comes when every clip made has arrived; a
// card whose row is missing (or has no frames) gets no clip and is not waited for.

#include <memory>
#include <optional>
#include <vector>

#include "application/view/fight/PVE/effect/FightSkillBaseEffect.h"

namespace dorvane {

class FightSkillAttackEffect : public FightSkillBaseEffect {
 public:
  static constexpr double kFadeIn = 0.2;
  static constexpr double kFlightBase = 0.05;
  static constexpr double kFlightStep = 0.05;
  static constexpr float kArrivalScale = 0.2f;

  FightSkillAttackEffect(std::weak_ptr<engine::Sprite> hub, std::vector<EffectPoint> launches,
                         std::optional<EffectPoint> aim);
  ~FightSkillAttackEffect() override;

  void createEffect() override;
  void delEvent() override;
  std::size_t madeClips() const override { return attackMCList.size(); }

  std::weak_ptr<engine::Sprite> fight_panel;
  std::vector<EffectPoint> launchList;
  std::optional<EffectPoint> accept;
  const float interval = 75;
  std::vector<FrameActionEffectPtr> attackMCList;
  std::size_t completeNum = 0;

 private:
  void fly(std::size_t j);
  void arrived(std::size_t j);

  std::vector<engine::Connection> clipEnds_;
  bool created_ = false;
};

}  // namespace dorvane
