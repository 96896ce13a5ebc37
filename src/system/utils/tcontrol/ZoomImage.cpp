/*
 * Drives a picture's scale from the display frame list, which it joins in the constructor and
 * leaves in dispose or the destructor, whichever comes first; pulsing_ keeps the removal from
 * running twice.
 */
#include "system/utils/tcontrol/ZoomImage.h"

#include "system/manager/FrameCallbackList.h"

namespace dorvane {

ZoomImage::ZoomImage(std::shared_ptr<engine::Texture> texture) : engine::Image(std::move(texture)) {
  setPivotX(quadWidth() / 2);
  setPivotY(quadHeight() / 2);
  pulsing_ = true;
  FrameCallbackList::getInstance().add(this, [this] { pulse(); });
}

ZoomImage::~ZoomImage() {
  // The frame list must never call a picture that is gone.
  if (pulsing_) FrameCallbackList::getInstance().remove(this);
}

// The bounds are tested after the step and on scaleX alone, so the scale can pass a bound by up to
// one step. From 1.0 to 1.5 at 0.01 takes about 50 frames.
void ZoomImage::pulse() {
  setScaleX(scaleX() + step_);
  setScaleY(scaleY() + step_);
  if (scaleX() <= rangeMin_) step_ = speed_;
  else if (scaleX() >= rangeMax_) step_ = -speed_;
}

void ZoomImage::dispose() {
  if (pulsing_) FrameCallbackList::getInstance().remove(this);
  pulsing_ = false;
  engine::Image::dispose();
}

}  // namespace dorvane
