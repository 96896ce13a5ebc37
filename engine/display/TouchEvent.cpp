/*
 * Places touches in an object's own space and picks out an event's touches that landed on an
 * object or below it. The lookups climb the parents of each touch's target, and the pointers they
 * return point into the event's own list, so they must not outlive the event.
 */
#include "engine/display/TouchEvent.h"

#include "engine/display/DisplayObjectContainer.h"

namespace engine {

namespace {
// An object counts as within itself; a touch without a target matches nothing.
bool isWithin(const DisplayObject* o, const DisplayObject* target) {
  for (; o; o = o->parent()) {
    if (o == target) return true;
  }
  return false;
}
}  // namespace

Point Touch::getLocation(const DisplayObject& space) const { return space.globalToLocal({globalX, globalY}); }
Point Touch::getPreviousLocation(const DisplayObject& space) const {
  return space.globalToLocal({previousGlobalX, previousGlobalY});
}
Point Touch::movement(const DisplayObject& space) const {
  // Subtracting after the conversion gives the movement in the units of space.
  Point a = getLocation(space), b = getPreviousLocation(space);
  return {a.x - b.x, a.y - b.y};
}

const Touch* TouchEvent::getTouch(const DisplayObject* target) const {
  for (auto& t : touches_)
    if (isWithin(t.target, target)) return &t;
  return nullptr;
}

const Touch* TouchEvent::getTouch(const DisplayObject* target, TouchPhase phase) const {
  for (auto& t : touches_)
    if (t.phase == phase && isWithin(t.target, target)) return &t;
  return nullptr;
}

std::vector<const Touch*> TouchEvent::getTouches(const DisplayObject* target) const {
  std::vector<const Touch*> out;
  for (auto& t : touches_)
    if (isWithin(t.target, target)) out.push_back(&t);
  return out;
}

}  // namespace engine
