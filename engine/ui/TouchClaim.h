#pragma once
// A scroller that starts dragging a touch claims it. The claim is an event that travels up from the
// touch's target, so the buttons and rows beneath drop their press and outer scrollers stop following
// that touch: a drag across a button scrolls its list and does not press the button.

#include "engine/display/DisplayObject.h"
#include "engine/display/TouchEvent.h"

namespace engine {

struct TouchClaim {
  static constexpr const char* EVENT = "touchClaimed";

  int touchId = -1;
  const DisplayObject* claimer = nullptr;

  // Sent from the touch's target (or the claimer when the touch has none), bubbling.
  static void dispatch(DisplayObject& claimer, const Touch& touch);
};

}  // namespace engine
