#pragma once
// The drop-in with bounces of a monster met in the wanted chase. One callback slot: a chain
// started before the last one ends takes the slot over.

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/display/DisplayObject.h"

namespace dorvane {

class MonsterSlowAction {
 public:
  static MonsterSlowAction& getInstance();
  MonsterSlowAction(const MonsterSlowAction&) = delete;
  MonsterSlowAction& operator=(const MonsterSlowAction&) = delete;

  // scales: start, first step, later steps; alphas likewise (may be empty); moves: the start
  // offset in y, the first step's offset, then one offset per later step (at least three).
  void starMovie(const engine::DisplayObjectPtr& object, std::vector<float> scales, std::vector<float> alphas,
                 std::vector<float> moves, std::function<void()> func = nullptr);

 private:
  MonsterSlowAction() = default;
  struct Chain {
    std::weak_ptr<engine::DisplayObject> object;
    std::vector<float> scales, alphas, moves;
    std::shared_ptr<engine::Tween> tween;
  };
  void laterStep(const std::shared_ptr<Chain>& chain);
  void finish(const std::shared_ptr<Chain>& chain);

  std::function<void()> slot_;
  std::vector<std::shared_ptr<Chain>> chains_;
};

}  // namespace dorvane
