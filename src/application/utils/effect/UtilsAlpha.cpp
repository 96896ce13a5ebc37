/*
 * Blinks a list of objects in step: a frame callback moves one shared value up and down and writes
 * it to each as its opacity. The callback is registered with the first object and removed with the
 * last.
 */
#include "application/utils/effect/UtilsAlpha.h"

#include <algorithm>

#include "system/manager/FrameCallbackList.h"

namespace dorvane {

UtilsAlpha& UtilsAlpha::getInstance() {
  static UtilsAlpha instance;
  return instance;
}

void UtilsAlpha::add(const engine::DisplayObjectPtr& object) {
  if (!object) return;
  if (objects_.empty()) FrameCallbackList::getInstance().add(this, [this] { frame(); });
  for (const auto& o : objects_)
    if (o.lock() == object) return;
  objects_.push_back(object);
}

void UtilsAlpha::remove(const engine::DisplayObjectPtr& object) {
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.lock() == object; });
  if (it == objects_.end()) return;
  objects_.erase(it);
  if (objects_.empty()) FrameCallbackList::getInstance().remove(this);
}

void UtilsAlpha::frame() {
  value_ += step_;
  // The value climbs past 1 to about 1.3 while the opacity is clamped, so at 0.02 a frame the
  // objects stay fully opaque for some 30 frames of each cycle.
  if (value_ < 0) step_ = 0.02f;
  else if (value_ > 1.3f) step_ = -0.02f;
  for (const auto& w : objects_)
    if (auto o = w.lock()) o->setAlpha(std::clamp(value_, 0.0f, 1.0f));
}

}  // namespace dorvane
