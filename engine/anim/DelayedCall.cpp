/*
 * Turns a playhead into the number of calls due by now and runs the difference. Both advanceTime()
 * and a parent timeline end in renderAt(), which counts each call before making it. With a delay,
 * moving back lowers the count without calling anything, so those calls run again on the way
 * forward; quiet renders count calls without making them.
 */
#include "engine/anim/DelayedCall.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

DelayedCall::DelayedCall(std::function<void()> fn, double seconds, int repeatCount, const void* key)
    : fn_(std::move(fn)),
      delay_(seconds > 0.0 && std::isfinite(seconds) ? seconds : 0.0),
      repeatCount_(std::max(repeatCount, 0)) {
  target_ = key;
}

std::shared_ptr<DelayedCall> DelayedCall::create(std::function<void()> fn, double seconds, int repeatCount,
                                                 const void* key) {
  return std::make_shared<DelayedCall>(std::move(fn), seconds, repeatCount, key);
}

double DelayedCall::totalDuration() const {
  if (repeatCount_ == 0) return std::numeric_limits<double>::infinity();
  return delay_ * repeatCount_;
}

void DelayedCall::advanceTime(double seconds) {
  if (isFinished() || !(seconds > 0.0)) return;
  renderAt(playhead_ + seconds, false);
}

void DelayedCall::renderAt(double time, bool quiet) {
  if (killed_) return;
  const double t = clampTime(time);
  if (rendered_ && t == playhead_) return;
  const bool forward = !rendered_ || t > playhead_;
  playhead_ = t;
  rendered_ = true;

  std::int64_t due;
  if (delay_ > 0.0) {
    // With a delay of 0.5, t = 1.2 gives floor(2.4) = 2 calls due. The cap keeps a huge t within
    // what the cast can hold.
    due = static_cast<std::int64_t>(std::min(std::floor((t + kEps) / delay_), 1e15));
    if (repeatCount_ > 0) due = std::min<std::int64_t>(due, repeatCount_);
  } else {
    // No period: one call per step when repeating forever, else all of them at once.
    due = repeatCount_ > 0 ? repeatCount_ : (forward ? fired_ + 1 : fired_);
  }
  if (due < fired_) {
    fired_ = due;
    completed_ = false;
    return;
  }
  // After a stall only the last few calls run; the ones before them are counted as made.
  const std::int64_t calls = quiet ? 0 : std::min<std::int64_t>(due - fired_, kMaxLapsPerStep);
  // With 100 due and none made, fired_ jumps to 36 and the loop runs the last 64.
  fired_ = due - calls;
  const std::uint64_t gen = generation_;
  for (std::int64_t i = 0; i < calls; ++i) {
    ++fired_;
    invoke(fn_);
    if (gen != generation_) return;
  }
  completed_ = repeatCount_ > 0 && fired_ >= repeatCount_;
}

void DelayedCall::rewind() {
  playhead_ = 0.0;
  rendered_ = false;
  fired_ = 0;
  completed_ = false;
}

}  // namespace engine
