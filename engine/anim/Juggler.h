#pragma once
// The frame clock of animations: it steps every object it holds once per advanceTime, in the order
// they were added. Objects may add or remove others (or themselves) while they are stepped: one
// removed is not stepped again, not even later in the same step; one added is first stepped on the
// next step. Finished tweens, delayed calls and timelines drop out by themselves.
// The process-wide juggler is the display list's animation clock, advanced by the main loop; a
// juggler is itself animatable, so a screen can keep its own inside another.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/DelayedCall.h"
#include "engine/anim/Easing.h"
#include "engine/anim/IAnimatable.h"
#include "engine/anim/Timeline.h"
#include "engine/anim/TimelineOptions.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenOptions.h"
#include "engine/anim/TweenProperty.h"

namespace engine {

class Juggler : public IAnimatable {
 public:
  // The display list's animation clock.
  static Juggler& getInstance();

  explicit Juggler(Ease defaultEase = Easing::linear);
  ~Juggler() override;
  Juggler(const Juggler&) = delete;
  Juggler& operator=(const Juggler&) = delete;

  // Adding an object already held, or null, does nothing.
  void add(std::shared_ptr<IAnimatable> object);
  void remove(const IAnimatable* object);
  void remove(const std::shared_ptr<IAnimatable>& object) { remove(object.get()); }
  bool contains(const IAnimatable* object) const;
  bool contains(const std::shared_ptr<IAnimatable>& object) const { return contains(object.get()); }
  std::size_t numObjects() const;

  // A tween of `target` to the given values, started on this juggler.
  std::shared_ptr<Tween> tween(const void* target, double seconds, TweenValues values, TweenOptions options = {});
  // As tween(), from the given values to the current ones; the properties show the given values at once.
  std::shared_ptr<Tween> tweenFrom(const void* target, double seconds, TweenValues values, TweenOptions options = {});
  // Runs `fn` after `seconds` (every `seconds`, `repeatCount` times; 0 for ever) on this clock. The
  // handle cancels it; dropping the handle does not.
  std::shared_ptr<DelayedCall> delayCall(std::function<void()> fn, double seconds, int repeatCount = 1,
                                         const void* key = nullptr);
  // An empty timeline playing on this juggler; its tweens take this juggler's default curve.
  std::shared_ptr<Timeline> timeline(TimelineOptions options = {});

  // Kills the tweens of `target` held here, also inside timelines; no completion is reported.
  void killTweensOf(const void* target);
  // Kills the delayed calls made with `key`.
  void killDelayedCallsTo(const void* key);
  // Kills every tween, delayed call and timeline and lets go of every object.
  void killAll();

  void advanceTime(double seconds) override;
  double elapsedTime() const { return elapsed_; }
  Ease defaultEase() const { return defaultEase_; }

 private:
  // Removal while the list is walked empties the slot; the list closes up when the walk ends.
  void beginWalk() { ++depth_; }
  void endWalk();

  std::vector<std::shared_ptr<IAnimatable>> objects_;
  // Animations remember their juggler through this, so that they never reach a juggler that is gone.
  std::shared_ptr<Juggler*> anchor_;
  Ease defaultEase_;
  double elapsed_ = 0.0;
  int depth_ = 0;
  bool holes_ = false;
};

}  // namespace engine
