/*
 * Bobs objects by a fixed distance per frame between the y they had when added and a point above
 * it. The frame callback runs only while there are entries.
 */
#include "application/utils/effect/UtilsY.h"

#include <algorithm>

#include "system/manager/FrameCallbackList.h"

namespace dorvane {

UtilsY& UtilsY::getInstance() {
  static UtilsY instance;
  return instance;
}

void UtilsY::add(const engine::DisplayObjectPtr& object, float amount, float speed) {
  if (!object) return;
  if (entries_.empty()) FrameCallbackList::getInstance().add(this, [this] { frame(); });
  entries_.push_back({object, object->y(), object->y() - amount, speed});
}

void UtilsY::remove(const engine::DisplayObjectPtr& object) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.object.lock() == object; });
  if (it == entries_.end()) return;
  entries_.erase(it);
  if (entries_.empty()) FrameCallbackList::getInstance().remove(this);
}

void UtilsY::frame() {
  for (auto& e : entries_) {
    auto o = e.object.lock();
    if (!o) continue;
    o->setY(o->y() + e.speed);
    // The turn follows the step that passes an end: with rest 100, amount 30 and speed 2, the
    // object goes to 102, turns, climbs to 68 and turns again.
    if (o->y() < e.topY || o->y() > e.restY) e.speed = -e.speed;
  }
}

}  // namespace dorvane
