/*
 * Motion is driven by a playhead: advanceTime, or a caller placing the tween at a time, leads to
 * renderAt, which turns the time into a lap and a ratio (lapAt) and writes the eased values
 * (apply). The first render past the delay runs begin, which fixes the start values and takes over
 * shared properties; a tween still short of its end is then listed in TweenRegistry until it
 * completes or is killed, rewound, reset or destroyed. Callbacks run in the middle of a render and
 * may reset the tween, so renderAt compares generations before it carries on. Value lists already
 * read are pooled for the next caller.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/TweenRegistry.h"

namespace engine {

namespace {
// Negative, infinite and NaN input all become 0; NaN fails the first comparison.
double nonNegative(double v) { return v > 0.0 && std::isfinite(v) ? v : 0.0; }

// A process-wide stack of emptied lists that keep their capacity, so that starting a tween seldom
// allocates one.
class SpareValueLists {
 public:
  static SpareValueLists& getInstance() {
    static SpareValueLists instance;
    return instance;
  }
  ~SpareValueLists() { destroyed() = true; }
  // The flag lives outside the instance and has no destructor, so it can still be read at exit
  // once the instance is gone.
  static bool& destroyed() {
    static bool gone = false;
    return gone;
  }

  // The list returned last is reused first and grown if too small. With none kept, room 2 reserves
  // 4 and room 6 reserves 6.
  TweenValues take(std::size_t room) {
    TweenValues out;
    if (!kept_.empty()) {
      out = std::move(kept_.back());
      kept_.pop_back();
    }
    // A new list has room for the common few, so that it fits most of the calls it serves next.
    if (out.capacity() < room) out.reserve(std::max<std::size_t>(room, kRoom));
    return out;
  }
  // Clearing drops the accessors and whatever they captured but keeps the storage. A list without
  // storage is not worth a slot, and beyond kKept lists the storage stays with the caller's
  // object.
  void giveBack(TweenValues&& used) {
    if (used.capacity() == 0) return;
    used.clear();
    if (kept_.capacity() == 0) kept_.reserve(kKept);
    if (kept_.size() < kKept) kept_.push_back(std::move(used));
  }

 private:
  static constexpr std::size_t kKept = 32;
  static constexpr std::size_t kRoom = 4;
  SpareValueLists() = default;
  std::vector<TweenValues> kept_;
};
}  // namespace

TweenValues takeTweenValues(std::size_t room) {
  // During exit the pool may already be destroyed; callers then get an ordinary list.
  if (SpareValueLists::destroyed()) {
    TweenValues out;
    out.reserve(room);
    return out;
  }
  return SpareValueLists::getInstance().take(room);
}

void giveBackTweenValues(TweenValues&& used) {
  if (!SpareValueLists::destroyed()) SpareValueLists::getInstance().giveBack(std::move(used));
}

Tween::Tween(const void* target, double seconds, Ease ease) { reset(target, seconds, ease); }

std::shared_ptr<Tween> Tween::create(const void* target, double seconds, Ease ease) {
  return std::make_shared<Tween>(target, seconds, ease);
}

// The registry holds plain pointers, so a running tween has to leave it before its memory goes.
Tween::~Tween() { TweenRegistry::leaveIfAlive(*this); }

void Tween::reset(const void* target, double seconds, Ease ease) {
  TweenRegistry::leaveIfAlive(*this);
  // Tells a renderAt that is still on the stack, when a callback resets the tween, to stop before
  // it writes old state over the new.
  ++generation_;
  callbacksChanged();
  target_ = target;
  duration_ = nonNegative(seconds);
  ease_ = ease ? ease : Easing::linear;
  props_.clear();
  delay_ = 0.0;
  repeatCount_ = 1;
  repeatDelay_ = 0.0;
  reverse_ = false;
  overwrite_ = true;
  onStart_ = nullptr;
  onUpdate_ = nullptr;
  onRepeat_ = nullptr;
  onComplete_ = nullptr;
  playhead_ = 0.0;
  rendered_ = false;
  killed_ = false;
  started_ = false;
  startFired_ = false;
  completed_ = false;
  lap_ = 0;
}

// A property added twice is kept twice, and the later one wins because apply writes in order. For
// a "from" tween the second entry reads its end after the first has already assigned its start
// value.
void Tween::addProp(TweenProperty property, float value, bool isFrom) {
  if (!property.usable() || !std::isfinite(value)) return;
  Prop p;
  p.property = std::move(property);
  if (isFrom) {
    // The end is where the property is now; it shows its start value from this moment on.
    p.end = p.property.value();
    p.start = value;
    p.startGiven = true;
    p.property.assign(value);
  } else {
    p.end = value;
  }
  props_.push_back(std::move(p));
}

Tween& Tween::animate(TweenProperty property, float endValue) {
  addProp(std::move(property), endValue, false);
  return *this;
}

Tween& Tween::animateFrom(TweenProperty property, float startValue) {
  addProp(std::move(property), startValue, true);
  return *this;
}

Tween& Tween::animate(TweenValues values) {
  props_.reserve(props_.size() + values.size());
  for (auto& v : values) addProp(std::move(v.property), v.value, false);
  giveBackTweenValues(std::move(values));
  return *this;
}

Tween& Tween::animateFrom(TweenValues values) {
  props_.reserve(props_.size() + values.size());
  for (auto& v : values) addProp(std::move(v.property), v.value, true);
  giveBackTweenValues(std::move(values));
  return *this;
}

// A null ease or callback leaves the present one in place; the other settings are overwritten,
// defaults included.
Tween& Tween::setOptions(const TweenOptions& o) {
  if (o.ease) setEase(o.ease);
  setDelay(o.delay);
  setRepeatCount(o.repeatCount);
  setRepeatDelay(o.repeatDelay);
  setReverse(o.reverse);
  setOverwrite(o.overwrite);
  if (o.onStart) onStart(o.onStart);
  if (o.onUpdate) onUpdate(o.onUpdate);
  if (o.onRepeat) onRepeat(o.onRepeat);
  if (o.onComplete) onComplete(o.onComplete);
  return *this;
}

// The callbacks are swapped out first, so the copying overload finds them empty and copies none;
// they are moved in afterwards.
Tween& Tween::setOptions(TweenOptions&& o) {
  TweenOptions settings;
  std::swap(settings.onStart, o.onStart);
  std::swap(settings.onUpdate, o.onUpdate);
  std::swap(settings.onRepeat, o.onRepeat);
  std::swap(settings.onComplete, o.onComplete);
  setOptions(static_cast<const TweenOptions&>(o));
  if (settings.onStart) onStart(std::move(settings.onStart));
  if (settings.onUpdate) onUpdate(std::move(settings.onUpdate));
  if (settings.onRepeat) onRepeat(std::move(settings.onRepeat));
  if (settings.onComplete) onComplete(std::move(settings.onComplete));
  return *this;
}

Tween& Tween::setEase(Ease ease) {
  ease_ = ease ? ease : Easing::linear;
  return *this;
}
Tween& Tween::setDelay(double seconds) {
  delay_ = nonNegative(seconds);
  return *this;
}
Tween& Tween::setRepeatCount(int count) {
  repeatCount_ = std::max(count, 0);
  return *this;
}
Tween& Tween::setRepeatDelay(double seconds) {
  repeatDelay_ = nonNegative(seconds);
  return *this;
}
Tween& Tween::setReverse(bool reverse) {
  reverse_ = reverse;
  return *this;
}
Tween& Tween::setOverwrite(bool overwrite) {
  overwrite_ = overwrite;
  return *this;
}
Tween& Tween::onStart(std::function<void()> fn) {
  onStart_ = std::move(fn);
  callbacksChanged();
  return *this;
}
Tween& Tween::onUpdate(std::function<void()> fn) {
  onUpdate_ = std::move(fn);
  callbacksChanged();
  return *this;
}
Tween& Tween::onRepeat(std::function<void()> fn) {
  onRepeat_ = std::move(fn);
  callbacksChanged();
  return *this;
}
Tween& Tween::onComplete(std::function<void()> fn) {
  onComplete_ = std::move(fn);
  callbacksChanged();
  return *this;
}

double Tween::currentTime() const { return std::max(0.0, playhead_ - delay_); }

std::size_t Tween::numProperties() const {
  return static_cast<std::size_t>(std::count_if(props_.begin(), props_.end(), [](const Prop& p) { return p.active; }));
}

bool Tween::animates(std::string_view name) const {
  return std::any_of(props_.begin(), props_.end(),
                     [&](const Prop& p) { return p.active && p.property.name == name; });
}

// The delay counts once and the pause only between plays: delay 0.5, duration 1, 3 plays and pause
// 0.25 give 0.5 + 3 + 0.5 = 4.
double Tween::totalDuration() const {
  if (repeatCount_ == 0) return std::numeric_limits<double>::infinity();
  return delay_ + duration_ * repeatCount_ + repeatDelay_ * (repeatCount_ - 1);
}

void Tween::advanceTime(double seconds) {
  if (isFinished() || !(seconds > 0.0)) return;
  renderAt(playhead_ + seconds, false);
}

// Runs once per reset, since rewind leaves started_ set. A start value that cannot be read as a
// finite number falls back to the end value, so that property stands still.
void Tween::begin() {
  started_ = true;
  for (auto& p : props_) {
    if (p.startGiven) continue;
    const float v = p.property.value();
    p.start = std::isfinite(v) ? v : p.end;
  }
  if (overwrite_) TweenRegistry::getInstance().replaceOverlapping(*this);
}

// With duration 1, pause 0.5 and 3 plays the cycle is 1.5: local 1.2 is lap 0 at ratio 1 (standing
// in the pause), local 2.0 is lap 1 at ratio 0.5.
void Tween::lapAt(double local, std::int64_t& lap, double& ratio) const {
  const double cycle = duration_ + repeatDelay_;
  const bool forever = repeatCount_ == 0;
  const double last = forever ? static_cast<double>(std::numeric_limits<std::int64_t>::max() / 2) : repeatCount_ - 1;
  // Without any length there is nothing to divide by: a finite tween lands on its last play, an
  // endless one stays on lap 0 and so never reports a repeat.
  if (!(cycle > 0.0)) {
    lap = forever ? 0 : static_cast<std::int64_t>(last);
    ratio = 1.0;
    return;
  }
  // A lap owns its end: at exactly one duration the first play shows its end value.
  double k = std::ceil((local - kEps) / cycle) - 1.0;
  // At local 0 the line above yields -1, which is raised to lap 0 here; the upper bound keeps the
  // cast to an integer in range.
  k = std::clamp(k, 0.0, last);
  lap = static_cast<std::int64_t>(k);
  const double within = local - k * cycle;
  if (duration_ <= 0.0 || within >= duration_ - kEps)
    ratio = 1.0;
  else
    ratio = std::max(within, 0.0) / duration_;
}

// A backwards play mirrors the ratio before easing, so it retraces the same curve: 0.25 is drawn
// as ease(0.75). Both ends bypass the curve and assign the stored values exactly, while in between
// a curve may overshoot.
void Tween::apply(double ratio, bool backwards) {
  if (backwards) ratio = 1.0 - ratio;
  const double eased = ratio <= 0.0 ? 0.0 : ratio >= 1.0 ? 1.0 : ease_(ratio);
  for (auto& p : props_) {
    if (!p.active) continue;
    if (ratio <= 0.0)
      p.property.assign(p.start);
    else if (ratio >= 1.0)
      p.property.assign(p.end);
    else
      p.property.assign(static_cast<float>(p.start + (static_cast<double>(p.end) - p.start) * eased));
  }
}

void Tween::renderAt(double time, bool quiet) {
  if (killed_) return;
  const double t = clampTime(time);
  // The first render passes even at time 0, because rendered_ is still false.
  if (rendered_ && t == playhead_) return;
  const bool backward = rendered_ && t < playhead_;
  playhead_ = t;
  rendered_ = true;
  const std::uint64_t gen = generation_;
  const double total = totalDuration();

  const double local = t - delay_;
  if (local < -kEps) {
    // Back before its start inside a timeline: show the start values again.
    if (started_) apply(0.0, false);
    completed_ = false;
    return;
  }
  if (!started_) begin();
  if (!startFired_ && !backward) {
    // Set on quiet renders too: a start passed over by a seek is not reported later.
    startFired_ = true;
    // A step that already reaches the end is not listed, as it would leave again below.
    if (t < total) TweenRegistry::getInstance().enter(*this);
    if (!quiet) {
      invoke(onStart_);
      if (gen != generation_) return;
    }
  }

  std::int64_t lap = 0;
  double ratio = 0.0;
  lapAt(std::max(local, 0.0), lap, ratio);
  if (!backward && !quiet && lap > lap_) {
    // One long step can cross several laps: from lap 0 to lap 3 onRepeat runs three times, up to
    // the cap. It runs before the new values are applied.
    const std::int64_t laps = std::min<std::int64_t>(lap - lap_, kMaxLapsPerStep);
    for (std::int64_t i = 0; i < laps; ++i) {
      invoke(onRepeat_);
      if (gen != generation_) return;
    }
  }
  lap_ = lap;
  apply(ratio, reverse_ && (lap % 2 == 1));
  if (!quiet) {
    invoke(onUpdate_);
    if (gen != generation_) return;
  }

  if (t >= total) {
    if (completed_) return;
    completed_ = true;
    // Leaving before onComplete means a tween started by that callback no longer finds this one
    // running. Nothing follows the callback, so it needs no generation check.
    TweenRegistry::leaveIfAlive(*this);
    if (!quiet) invoke(onComplete_);
  } else {
    completed_ = false;
  }
}

// Keeps started_ and the start values, so a replay moves from the same values without reading them
// again; clearing startFired_ lets it report its start and enter the registry anew.
void Tween::rewind() {
  if (killed_) return;
  if (started_) apply(0.0, false);
  TweenRegistry::leaveIfAlive(*this);
  playhead_ = 0.0;
  rendered_ = false;
  startFired_ = false;
  completed_ = false;
  lap_ = 0;
}

void Tween::onKill() { TweenRegistry::leaveIfAlive(*this); }

// Compares names only, so the caller has to match the targets. A tween of x and y yields x and
// returns false; losing y later returns true. A tween that had no properties to lose returns
// false.
bool Tween::yieldTo(const Tween& newcomer) {
  bool overlapped = false;
  for (auto& p : props_) {
    if (p.active && newcomer.animates(p.property.name)) {
      p.active = false;
      overlapped = true;
    }
  }
  return overlapped && numProperties() == 0;
}

}  // namespace engine
