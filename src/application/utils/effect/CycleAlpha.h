#pragma once
// An endless fade between two opacities, one leg per duration, until disposed.

#include <memory>

#include "engine/anim/Tween.h"
#include "engine/display/DisplayObject.h"

namespace dorvane {

class CycleAlpha {
 public:
  CycleAlpha() = default;
  ~CycleAlpha();
  CycleAlpha(const CycleAlpha&) = delete;
  CycleAlpha& operator=(const CycleAlpha&) = delete;

  float alphaStart = 1;
  float alphaEnd = 0;

  void start(const engine::DisplayObjectPtr& object, double duration);
  // The object keeps its current opacity.
  void dispose();

 private:
  void leg(float target);
  std::weak_ptr<engine::DisplayObject> object_;
  std::shared_ptr<engine::Tween> tween_;
  double duration_ = 0;
};

}  // namespace dorvane
