#pragma once
// The base of the battle's attack and hit effects: a container on the battle scene that raises
// "effect_start" inside createEffect when its clips appear and "effect_end" when they are done.
// An effect that made no clip raises neither; the action that built it decides how to go on.

#include "engine/display/Sprite.h"

namespace dorvane {

class FightSkillBaseEffect : public engine::Sprite {
 public:
  static constexpr const char* EFFECT_START = "effect_start";
  static constexpr const char* EFFECT_END = "effect_end";

  ~FightSkillBaseEffect() override;

  virtual void createEffect() {}
  // Removes what the effect shows.
  virtual void delEvent() {}

 protected:
  FightSkillBaseEffect() { setTouchable(false); }
};

}  // namespace dorvane
