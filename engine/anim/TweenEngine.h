#pragma once
// The tween engine: a process-wide clock of its own, apart from the display list's juggler, with
// the calls the screens use (to, from, delayed calls, timelines, kills). Its default curve is the
// quadratic ease-out. The main loop advances it once per frame.

#include <functional>
#include <memory>

#include "engine/anim/Juggler.h"

namespace engine {

class TweenEngine {
 public:
  static TweenEngine& getInstance();
  TweenEngine(const TweenEngine&) = delete;
  TweenEngine& operator=(const TweenEngine&) = delete;

  // Options are taken by value: a caller that moves them in hands its callbacks over uncopied.
  std::shared_ptr<Tween> to(const void* target, double seconds, TweenValues values, TweenOptions options = {});
  // From the given values to the current ones; the properties show the given values at once.
  std::shared_ptr<Tween> from(const void* target, double seconds, TweenValues values, TweenOptions options = {});
  // `key` names the call for killDelayedCallsTo (a function cannot be compared, so its owner or
  // any stable address stands for it).
  std::shared_ptr<DelayedCall> delayedCall(double seconds, std::function<void()> fn, const void* key = nullptr);
  std::shared_ptr<Timeline> timeline(TimelineOptions options = {});

  void killTweensOf(const void* target);
  void killDelayedCallsTo(const void* key);
  // Stops every tween, timeline and delayed call of the engine; none reports completion.
  void killAll();

  void advanceTime(double seconds) { juggler_.advanceTime(seconds); }
  Juggler& juggler() { return juggler_; }

 private:
  TweenEngine();
  Juggler juggler_;
};

}  // namespace engine
