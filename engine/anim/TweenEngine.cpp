/*
 * Forwards each request to one juggler that lives as long as the process, so scheduling, kills and
 * time stepping all happen there. What it adds is the default curve, given to the juggler at
 * construction. Value lists, options and functions are moved on, not copied.
 */
#include "engine/anim/TweenEngine.h"

namespace engine {

TweenEngine& TweenEngine::getInstance() {
  static TweenEngine instance;
  return instance;
}

TweenEngine::TweenEngine() : juggler_(Easing::quadOut) {}

std::shared_ptr<Tween> TweenEngine::to(const void* target, double seconds, TweenValues values,
                                       TweenOptions options) {
  return juggler_.tween(target, seconds, std::move(values), std::move(options));
}

std::shared_ptr<Tween> TweenEngine::from(const void* target, double seconds, TweenValues values,
                                         TweenOptions options) {
  return juggler_.tweenFrom(target, seconds, std::move(values), std::move(options));
}

// The juggler takes the function before the seconds, the other way round from this signature.
std::shared_ptr<DelayedCall> TweenEngine::delayedCall(double seconds, std::function<void()> fn, const void* key) {
  return juggler_.delayCall(std::move(fn), seconds, 1, key);
}

std::shared_ptr<Timeline> TweenEngine::timeline(TimelineOptions options) {
  return juggler_.timeline(std::move(options));
}

void TweenEngine::killTweensOf(const void* target) { juggler_.killTweensOf(target); }
void TweenEngine::killDelayedCallsTo(const void* key) { juggler_.killDelayedCallsTo(key); }
void TweenEngine::killAll() { juggler_.killAll(); }

}  // namespace engine
