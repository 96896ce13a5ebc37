/*
 * Turns one playhead into local times for a list of children sorted by offset. The juggler's
 * advanceTime(), seek() and a parent's renderAt() all go through moveTo(), which clamps the time,
 * has renderSpan() split the stretch into laps and then settles completion. Of these paths, only
 * the timeline's own play heeds reversed_ and clears active_, which makes its juggler drop it. A
 * callback may kill or restart the timeline in the middle of a render, so code that goes on after
 * one compares generation_ first and gives up if it changed.
 */
#include "engine/anim/Timeline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/DelayedCall.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"

namespace engine {

Timeline::Timeline(TimelineOptions o)
    : repeatCount_(std::max(o.repeatCount, 0)),
      repeatDelay_(o.repeatDelay > 0.0 && std::isfinite(o.repeatDelay) ? o.repeatDelay : 0.0),
      yoyo_(o.reverse),
      ease_(o.ease),
      onStart_(std::move(o.onStart)),
      onUpdate_(std::move(o.onUpdate)),
      onRepeat_(std::move(o.onRepeat)),
      onComplete_(std::move(o.onComplete)),
      onReverseComplete_(std::move(o.onReverseComplete)),
      paused_(o.paused) {}

std::shared_ptr<Timeline> Timeline::create(TimelineOptions options) {
  return std::make_shared<Timeline>(std::move(options));
}

Timeline& Timeline::append(std::shared_ptr<Animation> child, double gap) {
  return insert(std::move(child), end_ + (std::isfinite(gap) ? gap : 0.0));
}

Timeline& Timeline::insert(std::shared_ptr<Animation> child, double at) {
  if (!child || child.get() == this) return *this;
  // The timeline drives it from now on; a juggler stepping it as well would run it twice.
  if (auto home = child->home_.lock()) (*home)->remove(child.get());
  // Without a home, the child's own play() or restart() cannot put it back on a juggler.
  child->home_.reset();
  at = at > 0.0 && std::isfinite(at) ? at : 0.0;
  const double childEnd = at + child->totalDuration();
  if (std::isfinite(childEnd))
    end_ = std::max(end_, childEnd);
  else
    duration_ = std::numeric_limits<double>::infinity();
  // Once infinite, the lap stays so, while end_ goes on following the finite children and gives
  // append() a place for the next one.
  if (std::isfinite(duration_)) duration_ = end_;
  // After the children of the same offset, so that equal offsets play in the order they came.
  auto pos = std::upper_bound(children_.begin(), children_.end(), at,
                              [](double a, const Child& c) { return a < c.at; });
  children_.insert(pos, Child{std::move(child), at});
  return *this;
}

std::shared_ptr<Tween> Timeline::makeTween(const void* target, double seconds, TweenValues values,
                                           const TweenOptions& options, bool isFrom) const {
  auto tween = Tween::create(target, seconds, options.ease ? options.ease : ease_ ? ease_ : Easing::linear);
  tween->setOptions(options);
  if (isFrom)
    tween->animateFrom(std::move(values));
  else
    tween->animate(std::move(values));
  return tween;
}

Timeline& Timeline::to(const void* target, double seconds, TweenValues values, const TweenOptions& options,
                       std::optional<double> at) {
  auto tween = makeTween(target, seconds, std::move(values), options, false);
  return at ? insert(std::move(tween), *at) : append(std::move(tween));
}

Timeline& Timeline::from(const void* target, double seconds, TweenValues values, const TweenOptions& options,
                         std::optional<double> at) {
  auto tween = makeTween(target, seconds, std::move(values), options, true);
  return at ? insert(std::move(tween), *at) : append(std::move(tween));
}

Timeline& Timeline::call(std::function<void()> fn, std::optional<double> at) {
  // With no delay and a count of 1, the call is due on its first render, as soon as the playhead
  // reaches its offset. A quiet first render counts it as made without running it.
  auto dc = DelayedCall::create(std::move(fn), 0.0);
  return at ? insert(std::move(dc), *at) : append(std::move(dc));
}

double Timeline::totalDuration() const {
  if (repeatCount_ == 0 || !std::isfinite(duration_)) return std::numeric_limits<double>::infinity();
  // Pauses lie between laps only: 3 laps of 2 s with 0.5 s between them take 6 + 1 = 7 s.
  return duration_ * repeatCount_ + repeatDelay_ * (repeatCount_ - 1);
}

void Timeline::play() {
  if (killed_) return;
  reversed_ = false;
  paused_ = false;
  if (playhead_ < totalDuration()) {
    active_ = true;
    rejoinJuggler();
  }
}

void Timeline::reverse() {
  if (killed_) return;
  reversed_ = true;
  paused_ = false;
  // Even from the start, so that whoever waits for the reverse completion gets it on the next step.
  active_ = true;
  // The juggler drops a finished timeline, so it has to be added again; add() ignores one still
  // held.
  rejoinJuggler();
}

void Timeline::restart() {
  if (killed_) return;
  // Stops a render whose callback called restart(), which would otherwise go on moving children
  // from the old playhead.
  ++generation_;
  rewind();
  reversed_ = false;
  paused_ = false;
  active_ = true;
  rejoinJuggler();
}

void Timeline::seek(double time) {
  if (killed_) return;
  moveTo(time, true, false);
}

// A killed tween keeps its entry, so the lap length stays as it was. Delayed calls are spared even
// if their key equals target.
void Timeline::killTweensOf(const void* target) {
  for (auto& c : children_) {
    if (auto* tl = dynamic_cast<Timeline*>(c.anim.get()))
      tl->killTweensOf(target);
    else if (dynamic_cast<Tween*>(c.anim.get()) && c.anim->target() == target)
      c.anim->kill();
  }
}

void Timeline::onKill() {
  active_ = false;
  for (auto& c : children_) c.anim->kill();
}

void Timeline::advanceTime(double seconds) {
  if (killed_ || !active_ || paused_ || !(seconds > 0.0)) return;
  moveTo(reversed_ ? playhead_ - seconds : playhead_ + seconds, false, true);
}

void Timeline::renderAt(double time, bool quiet) { moveTo(time, quiet, false); }

void Timeline::moveTo(double time, bool quiet, bool own) {
  if (killed_) return;
  const double total = totalDuration();
  const double t = clampTime(time);
  const double prev = playhead_;
  const std::uint64_t gen = generation_;

  if (t > prev && !startFired_) {
    startFired_ = true;
    if (!quiet) {
      invoke(onStart_);
      if (gen != generation_) return;
    }
  }
  // The first render goes through even without movement, so seek(0) on a fresh timeline still
  // renders the children at offset 0.
  if (!rendered_ || t != prev) {
    rendered_ = true;
    playhead_ = t;
    renderSpan(prev, t, quiet);
    if (gen != generation_ || killed_) return;
    if (!quiet) {
      invoke(onUpdate_);
      if (gen != generation_) return;
    }
  }

  if (own && reversed_) {
    completed_ = false;
    if (t <= 0.0) {
      // Inactive before the callback, which may well play the timeline again.
      active_ = false;
      if (!quiet) invoke(onReverseComplete_);
    }
    return;
  }
  if (t >= total) {
    if (completed_) return;
    completed_ = true;
    if (own) active_ = false;
    if (!quiet) invoke(onComplete_);
  } else {
    completed_ = false;
  }
}

// Finds the lap a time falls in and the place inside it. With laps of 2 s and 0.5 s between them
// the cycle is 2.5 s: 3.0 gives ceil(1.2) - 1 = lap 1 at 0.5 s, or at 1.5 s if that lap runs
// backwards. 2.3 falls in the pause and is held at the end of lap 0.
std::pair<std::int64_t, double> Timeline::lapAt(double time) const {
  const double cycle = duration_ + repeatDelay_;
  const bool forever = repeatCount_ == 0;
  const double last = forever ? static_cast<double>(std::numeric_limits<std::int64_t>::max() / 2) : repeatCount_ - 1;
  if (!(cycle > 0.0) || !std::isfinite(cycle)) {
    // With zero-length laps a finite count goes straight to the last lap; with an infinite lap the
    // time is used as it is.
    const std::int64_t lap = std::isfinite(cycle) && !forever ? static_cast<std::int64_t>(last) : 0;
    return {lap, std::isfinite(cycle) ? lapEnd(lap) : time};
  }
  // A lap owns its end, as for tweens.
  const double k = std::clamp(std::ceil((time - kEps) / cycle) - 1.0, 0.0, last);
  const auto lap = static_cast<std::int64_t>(k);
  double within = std::max(time - k * cycle, 0.0);
  if (within >= duration_ - kEps) within = duration_;
  const bool backwards = yoyo_ && lap % 2 == 1;
  return {lap, backwards ? duration_ - within : within};
}

double Timeline::lapStart(std::int64_t lap) const { return yoyo_ && lap % 2 == 1 ? duration_ : 0.0; }
double Timeline::lapEnd(std::int64_t lap) const { return yoyo_ && lap % 2 == 1 ? 0.0 : duration_; }

// Splits the move at lap ends. With plain 2 s laps, going from 1.5 to 2.5 moves the children from
// 1.5 to 2, quietly back to 0, then on to 0.5. With yoyo the second lap starts where the first
// ended, so they turn round and go from 2 to 1.5.
void Timeline::renderSpan(double from, double to, bool quiet) {
  const auto [lapA, localA] = lapAt(from);
  const auto [lapB, localB] = lapAt(to);
  if (lapA == lapB) {
    moveChildren(localA, localB, quiet);
    return;
  }
  const std::uint64_t gen = generation_;
  if (lapB > lapA) {
    moveChildren(localA, lapEnd(lapA), quiet);
    std::int64_t lap = lapA;
    if (lapB - lapA > kMaxLapsPerStep) {
      // A stall: the laps in between are skipped, not replayed.
      lap = lapB - 1;
      moveChildren(lapEnd(lapA), lapEnd(lap), true);
    }
    while (lap < lapB && gen == generation_ && !killed_) {
      const double startNext = lapStart(lap + 1);
      // This has to come before the rewind, which clears rendered_ on delayed calls and timelines;
      // the backward walk would then pass them by.
      if (startNext != lapEnd(lap)) moveChildren(lapEnd(lap), startNext, true);
      // A forward lap plays its children afresh: their callbacks run again.
      if (startNext == 0.0) rewindChildren();
      ++lap;
      if (!quiet) {
        invoke(onRepeat_);
        if (gen != generation_) return;
      }
      moveChildren(startNext, lap < lapB ? lapEnd(lap) : localB, quiet);
    }
  } else {
    // Undoing a lap runs from its end to its start, which for an odd yoyo lap moves the children
    // forwards, from 0 to duration_.
    moveChildren(localA, lapStart(lapA), quiet);
    std::int64_t lap = lapA;
    if (lapA - lapB > kMaxLapsPerStep) {
      lap = lapB + 1;
      moveChildren(lapStart(lapA), lapStart(lap), true);
    }
    while (lap > lapB && gen == generation_ && !killed_) {
      const double endPrev = lapEnd(lap - 1);
      if (endPrev != lapStart(lap)) moveChildren(lapStart(lap), endPrev, true);
      --lap;
      moveChildren(endPrev, lap > lapB ? lapStart(lap) : localB, quiet);
    }
  }
}

// The argument from only sets the direction; a child's time comes from to and its offset, so with
// to at 2.5 a child placed at 2 is rendered at 0.5.
void Timeline::moveChildren(double from, double to, bool quiet) {
  const std::uint64_t gen = generation_;
  if (to >= from) {
    // Children are never removed, so a pointer stays good even if a callback inserts more.
    for (std::size_t i = 0; i < children_.size(); ++i) {
      const double local = to - children_[i].at;
      if (local < -kEps) break;  // this one and every later one have not begun
      Animation* child = children_[i].anim.get();
      child->renderAt(local, quiet);
      if (gen != generation_ || killed_) return;
    }
  } else {
    // Backwards the earliest child speaks last, so a property shared along the chain ends with the
    // value of the earliest one. Callbacks stay silent going backwards.
    for (std::size_t i = children_.size(); i-- > 0;) {
      if (i >= children_.size()) continue;
      Animation* child = children_[i].anim.get();
      if (!child->rendered_) continue;
      child->renderAt(std::max(to - children_[i].at, 0.0), true);
      if (gen != generation_ || killed_) return;
    }
  }
}

void Timeline::rewindChildren() {
  for (std::size_t i = children_.size(); i-- > 0;) children_[i].anim->rewind();
}

// Rendered children go back to 0 quietly, last one first, before their own rewind() wipes what
// they have recorded. The play flags stay as they are; restart() sets them itself.
void Timeline::rewind() {
  for (std::size_t i = children_.size(); i-- > 0;) {
    Animation* child = children_[i].anim.get();
    if (child->rendered_) child->renderAt(0.0, true);
    child->rewind();
  }
  playhead_ = 0.0;
  rendered_ = false;
  startFired_ = false;
  completed_ = false;
}

}  // namespace engine
