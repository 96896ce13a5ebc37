#pragma once
// The base of the battle's attack and hit effects: a container on the battle scene that raises
// "effect_start" inside createEffect when its clips appear and "effect_end" when they are done.
// An effect that made no clip raises neither (madeClips() tells the action so, and it goes on
// without the effect). Skipping to the result drops the clips; nothing is raised after it.

#include <memory>
#include <vector>

#include "application/view/fight/PVE/effect/FrameActionEffect.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"

namespace dorvane {

// A launch or aim point on the battle scene: the top-left corner and the centre.
struct EffectPoint {
  float x = 0, y = 0;
  float xw = 0, yh = 0;
};

class FightSkillBaseEffect : public engine::Sprite {
 public:
  static constexpr const char* EFFECT_START = "effect_start";
  static constexpr const char* EFFECT_SWITCH = "effect_switch";
  static constexpr const char* EFFECT_END = "effect_end";

  ~FightSkillBaseEffect() override;

  virtual void createEffect() {}
  // Removes what the effect shows.
  virtual void delEvent() {}

  // The clips createEffect built; 0 means no event will ever come.
  virtual std::size_t madeClips() const { return 0; }
  bool skipped() const { return skipped_; }

 protected:
  FightSkillBaseEffect();
  // Takes the clip off the scene, stops its tweens and drops its animation.
  static void dropClip(const FrameActionEffectPtr& clip);

  bool skipped_ = false;

 private:
  engine::Connection skipConn_;
};

using FightSkillEffectPtr = std::shared_ptr<FightSkillBaseEffect>;

}  // namespace dorvane
