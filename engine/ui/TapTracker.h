#pragma once
// Follows one touch on a control from its start to its end, for controls that act on taps: whether
// the touch is still over the control, whether a scroller claimed it, and the hover of a mouse.
// The tracker listens on its owner and is a member of it, so both go together.

#include <functional>

#include "engine/display/DisplayObject.h"
#include "engine/display/TouchEvent.h"
#include "engine/signal/Connection.h"

namespace engine {

class TapTracker {
 public:
  explicit TapTracker(DisplayObject& owner);
  TapTracker(const TapTracker&) = delete;
  TapTracker& operator=(const TapTracker&) = delete;

  std::function<void(const Touch&)> onBegan;
  // over: the touch is over the owner (nothing else lies on top of it there).
  std::function<void(const Touch&, bool over)> onMoved;
  // tap: lifted over the owner and no scroller claimed the touch.
  std::function<void(const Touch&, bool over, bool tap)> onEnded;
  // A scroller took the touch over; onEnded still follows when the touch is lifted.
  std::function<void()> onCancelled;
  std::function<void(bool over)> onHover;

  bool active() const { return touchId_ >= 0; }
  bool claimed() const { return claimed_; }
  int touchId() const { return touchId_; }
  // Forgets the touch in progress without calling a handler (the control was disabled).
  void reset();
  // Whether a point of stage space lies over the owner.
  bool isOver(float globalX, float globalY) const;

 private:
  void onTouch(Event& e);
  void onClaim(Event& e);

  DisplayObject& owner_;
  Connection touchConn_, claimConn_;
  int touchId_ = -1;
  bool claimed_ = false;
  bool hovering_ = false;
};

}  // namespace engine
