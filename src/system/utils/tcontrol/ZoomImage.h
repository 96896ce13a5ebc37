#pragma once
// A picture that pulses in size around its centre, for the "new" badges of menu buttons and
// activity entries: it grows by the speed each display frame up to the upper bound, shrinks to
// the lower bound, and so on, from its construction until it is disposed.

#include <memory>

#include "engine/display/Image.h"

namespace dorvane {

class ZoomImage : public engine::Image {
 public:
  // The pivot is the picture's centre, so its position names its centre.
  explicit ZoomImage(std::shared_ptr<engine::Texture> texture);
  ~ZoomImage() override;

  // A new speed or bound takes effect at the next turn.
  void setSpend(float speed) { speed_ = speed; }
  void setRangeMin(float scale) { rangeMin_ = scale; }
  void setRangeMax(float scale) { rangeMax_ = scale; }
  float step() const { return step_; }

  void dispose() override;

 private:
  void pulse();

  float rangeMin_ = 1.0f;
  float rangeMax_ = 1.5f;
  float speed_ = 0.01f;
  float step_ = 0.01f;
  bool pulsing_ = false;
};

using ZoomImagePtr = std::shared_ptr<ZoomImage>;

}  // namespace dorvane
