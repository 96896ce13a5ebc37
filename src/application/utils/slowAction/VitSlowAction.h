#pragma once
// The stamina-gained animation: the "GetVit" clip of the "gold" atlas plays once at twice its
// size, then flies off to the lower left and the container takes itself away. One object per use.

#include <functional>
#include <memory>

#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class VitSlowAction : public engine::Sprite {
 public:
  VitSlowAction();
  static std::shared_ptr<VitSlowAction> create() { return std::make_shared<VitSlowAction>(); }
  ~VitSlowAction() override;

  // The callback runs once, after the container has gone.
  void start(std::function<void()> complete);

  const engine::MovieClipPtr& clip() const { return clip_; }

  static constexpr float kFlyX = -330;
  static constexpr float kFlyY = 720;
  static constexpr double kFlySeconds = 0.5;

 private:
  void clipEnded();
  void flownAway();

  engine::MovieClipPtr clip_;
  std::function<void()> complete_;
  engine::Connection clipEnd_;
  bool started_ = false;
};

using VitSlowActionPtr = std::shared_ptr<VitSlowAction>;

}  // namespace dorvane
