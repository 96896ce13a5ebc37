/*
 * Root of the tree, turning raw pointer input into touch events. A press picks its target by hit
 * test and is stored under its id; later moves and the release go to that same target, wherever
 * the pointer is. Moves with an id not pressed become hovers, which follow the object under the
 * pointer.
 */
#include "engine/display/Stage.h"

#include <vector>

namespace engine {

Stage::Stage(int width, int height, std::uint32_t color) : width_(width), height_(height), color_(color) {}

Rectangle Stage::getBounds(const DisplayObject* target) const {
  return getTransformationMatrix(target).transformRect(
      {0, 0, static_cast<float>(width_), static_cast<float>(height_)});
}

DisplayObject* Stage::hitTest(Point local) {
  if (!visible() || !touchable()) return nullptr;
  // The far edges count as inside: x equal to width_ still hits. Points that no child takes fall
  // to the stage itself.
  if (local.x < 0 || local.y < 0 || local.x > width_ || local.y > height_) return nullptr;
  DisplayObject* hit = DisplayObjectContainer::hitTest(local);
  return hit ? hit : this;
}

void Stage::dispatchTouch(const std::shared_ptr<DisplayObject>& target, const Touch& t) {
  if (!target) return;
  // Hold the whole chain: a listener may remove or drop objects the event still has to reach.
  std::vector<std::shared_ptr<DisplayObject>> chain;
  for (DisplayObject* o = target.get(); o; o = o->parent())
    chain.push_back(o->shared_from_this());
  TouchEvent e({t});
  target->dispatchEvent(e);
}

bool Stage::handleTouch(int id, TouchPhase phase, float x, float y, double timestamp) {
  if (phase == TouchPhase::Began) {
    DisplayObject* hit = hitTest({x, y});
    if (!hit) return false;
    Touch t;
    t.id = id;
    t.phase = TouchPhase::Began;
    t.globalX = t.previousGlobalX = x;
    t.globalY = t.previousGlobalY = y;
    t.timestamp = timestamp;
    t.target = hit;
    auto target = hit->shared_from_this();
    active_[id] = Active{target, t};
    dispatchTouch(target, t);
    // False when only the stage was hit, though the touch is tracked and dispatched all the same.
    return hit != this;
  }
  auto it = active_.find(id);
  if (it == active_.end()) {
    // A release without a matching press is ignored.
    if (phase != TouchPhase::Moved && phase != TouchPhase::Hover) return false;
    // A mouse without a button pressed: hover.
    DisplayObject* hit = hitTest({x, y});
    Touch t;
    t.id = id;
    t.phase = TouchPhase::Hover;
    t.previousGlobalX = hoverX_;
    t.previousGlobalY = hoverY_;
    t.globalX = hoverX_ = x;
    t.globalY = hoverY_ = y;
    t.timestamp = timestamp;
    t.target = hit;
    auto old = hoverTarget_.lock();
    std::shared_ptr<DisplayObject> now = hit ? hit->shared_from_this() : nullptr;
    // The old target hears a hover that is no longer its own: that is how it knows the pointer left.
    if (old && old != now) dispatchTouch(old, t);
    if (now) dispatchTouch(now, t);
    hoverTarget_ = now;
    return hit != nullptr;
  }
  Active& a = it->second;
  Touch t = a.touch;
  // Last position becomes the previous one: pressed at x 10 and moved to 15, the event carries 10
  // and 15.
  t.previousGlobalX = t.globalX;
  t.previousGlobalY = t.globalY;
  t.globalX = x;
  t.globalY = y;
  t.timestamp = timestamp;
  t.phase = phase == TouchPhase::Ended ? TouchPhase::Ended : TouchPhase::Moved;
  // Copied out because erasing the entry destroys a. The map is also brought up to date before
  // dispatching, as a listener may call back in here and change it.
  auto target = a.target;
  if (t.phase == TouchPhase::Ended)
    active_.erase(it);
  else
    a.touch = t;
  dispatchTouch(target, t);
  return true;
}

}  // namespace engine
