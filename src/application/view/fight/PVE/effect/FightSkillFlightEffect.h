#pragma once
// The base of the two card flights: clips held transparent on the battle scene, faded in and
// played; each sets off when its kind says (flyOn), flies to the aim in its own time and is
// dropped on arrival. "effect_end" comes when every clip made has arrived, after all are removed.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "application/view/fight/PVE/effect/FightSkillBaseEffect.h"
#include "engine/anim/Easing.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class FightSkillFlightEffect : public FightSkillBaseEffect {
 public:
  FightSkillFlightEffect(std::weak_ptr<engine::Sprite> hub, std::vector<EffectPoint> launches,
                         std::optional<EffectPoint> aim);
  ~FightSkillFlightEffect() override;

  void createEffect() final;
  void delEvent() final;
  std::size_t madeClips() const final { return attackMCList.size(); }

  std::weak_ptr<engine::Sprite> fight_panel;
  std::vector<EffectPoint> launchList;
  std::optional<EffectPoint> accept;
  std::vector<FrameActionEffectPtr> attackMCList;
  std::size_t completeNum = 0;

 protected:
  // How a kind's clips fade in and fly.
  struct Flight {
    double fadeIn = 0;
    double base = 0, step = 0;  // clip j flies base + step * j seconds
    engine::Ease ease = nullptr;
    float arrivalScale = 1;
    float arrivalAlpha = 0;
    bool toCentre = false;  // to the aim's centre, else to its corner
  };
  virtual Flight flight() const = 0;
  // Adds the kind's clips to the scene with addClip.
  virtual void makeClips(engine::Sprite& hub) = 0;
  // Starts clip j's flight (fly) when the clip says so; the connection is kept until the end.
  virtual engine::Connection flyOn(const FrameActionEffectPtr& clip, std::size_t j) = 0;
  // The clip of `row`, held transparent at (x, y); none for a row without frames.
  void addClip(engine::Sprite& hub, const std::shared_ptr<const ActionEffectObject>& row, float x, float y);
  void fly(std::size_t j);

 private:
  void arrived(std::size_t j);

  std::vector<engine::Connection> clipConns_;
  std::vector<bool> landed_;
  bool created_ = false;
};

}  // namespace dorvane
