/*
 * Reduces the touch events on the owner to callbacks for one touch at a time. While idle it
 * watches for a touch to begin and for hover changes; once a touch has begun, other touches are
 * ignored until that one ends. A claim by a scroller only marks the touch, so its end is still
 * reported, but not as a tap.
 */
#include "engine/ui/TapTracker.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/ui/TouchClaim.h"

namespace engine {

TapTracker::TapTracker(DisplayObject& owner) : owner_(owner) {
  touchConn_ = owner_.addEventListener(Event::TOUCH, [this](Event& e) { onTouch(e); });
  claimConn_ = owner_.addEventListener(TouchClaim::EVENT, [this](Event& e) { onClaim(e); });
}

void TapTracker::reset() {
  touchId_ = -1;
  claimed_ = false;
  hovering_ = false;
}

// On a stage the topmost hit must be the owner or a descendant of it, so an object covering the
// owner counts as not over. Without a stage only the owner's bounds decide.
bool TapTracker::isOver(float gx, float gy) const {
  DisplayObject* root = owner_.root();
  if (auto* stage = dynamic_cast<Stage*>(root)) {
    DisplayObject* hit = stage->hitTest(stage->globalToLocal({gx, gy}));
    for (DisplayObject* o = hit; o; o = o->parent())
      if (o == &owner_) return true;
    return false;
  }
  Point p = owner_.globalToLocal({gx, gy});
  return owner_.getBounds(&owner_).contains(p.x, p.y);
}

void TapTracker::onTouch(Event& e) {
  auto* te = dynamic_cast<TouchEvent*>(&e);
  if (!te) return;
  if (touchId_ < 0) {
    if (const Touch* t = te->getTouch(&owner_, TouchPhase::Began)) {
      touchId_ = t->id;
      claimed_ = false;
      // A press ends the hover, and this is reported before onBegan.
      if (hovering_) {
        hovering_ = false;
        if (onHover) onHover(false);
      }
      if (onBegan) onBegan(*t);
      return;
    }
    // A hover that is not over the owner any more is how the owner learns the pointer left.
    bool over = te->getTouch(&owner_, TouchPhase::Hover) != nullptr;
    // Events that carry no hover touch say nothing about the pointer and leave the state alone.
    bool anyHover = false;
    for (const Touch& t : te->touches()) anyHover = anyHover || t.phase == TouchPhase::Hover;
    if (anyHover && over != hovering_) {
      hovering_ = over;
      if (onHover) onHover(over);
    }
    return;
  }
  for (const Touch& t : te->touches()) {
    if (t.id != touchId_) continue;
    if (t.phase == TouchPhase::Moved) {
      if (onMoved) onMoved(t, isOver(t.globalX, t.globalY));
    } else if (t.phase == TouchPhase::Ended) {
      const bool over = isOver(t.globalX, t.globalY);
      const bool tap = over && !claimed_;
      // Cleared before the handler runs, so active() is already false there and a new touch can be
      // followed.
      touchId_ = -1;
      claimed_ = false;
      if (onEnded) onEnded(t, over, tap);
    }
    return;
  }
}

void TapTracker::onClaim(Event& e) {
  const TouchClaim* c = e.dataAs<TouchClaim>();
  // Claims on other touches and repeated claims are dropped, so onCancelled runs at most once per
  // touch.
  if (!c || c->touchId != touchId_ || touchId_ < 0 || claimed_) return;
  claimed_ = true;
  if (onCancelled) onCancelled();
}

}  // namespace engine
