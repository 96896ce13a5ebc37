#include "engine/ui/TouchClaim.h"

#include <memory>

namespace engine {

void TouchClaim::dispatch(DisplayObject& claimer, const Touch& touch) {
  // The stage keeps a touch's target alive until the touch ends, and claims come before that.
  DisplayObject* from = touch.target ? touch.target : &claimer;
  std::shared_ptr<DisplayObject> hold = from->weak_from_this().lock();
  Event e(EVENT, true, TouchClaim{touch.id, &claimer});
  from->dispatchEvent(e);
}

}  // namespace engine
