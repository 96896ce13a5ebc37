/*
 * Walks the timers by index and fires those that are due. Each attached timer holds its index in
 * slot_, and a detached one leaves a null behind, so that listeners can stop or destroy timers in
 * the middle of a walk; compact closes the gaps once no advance is running.
 */
#include "engine/time/TimerManager.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"
#include "engine/time/Timer.h"

namespace engine {

namespace {
// Sums of frame steps drift by a hair; a period that is due up to this much later still fires now.
constexpr double kEps = 1e-9;
}  // namespace

TimerManager& TimerManager::getInstance() {
  static TimerManager instance;
  return instance;
}

TimerManager::~TimerManager() {
  for (Timer* t : timers_)
    if (t) t->slot_ = Timer::kNoSlot;
  destroyed() = true;
}

bool& TimerManager::destroyed() {
  static bool gone = false;
  return gone;
}

double TimerManager::now() const { return advanced_ ? now_ : Time::getInstance().now(); }

std::size_t TimerManager::numTimers() const {
  return static_cast<std::size_t>(std::count_if(timers_.begin(), timers_.end(), [](Timer* t) { return t != nullptr; }));
}

void TimerManager::attach(Timer& timer) {
  if (timer.slot_ != Timer::kNoSlot) return;
  timer.slot_ = timers_.size();
  timers_.push_back(&timer);
}

void TimerManager::detach(Timer& timer) {
  const std::size_t i = timer.slot_;
  if (i == Timer::kNoSlot) return;
  timer.slot_ = Timer::kNoSlot;
  if (i >= timers_.size() || timers_[i] != &timer) return;
  timers_[i] = nullptr;
  holes_ = true;
  if (depth_ == 0) compact();
}

void TimerManager::compact() {
  holes_ = false;
  std::size_t out = 0;
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    Timer* t = timers_[i];
    if (!t) continue;
    t->slot_ = out;
    timers_[out++] = t;
  }
  timers_.resize(out);
}

void TimerManager::advance(double now) {
  if (!std::isfinite(now)) return;
  if (advanced_ && now < now_) {
    // A timer due at 52 when the clock falls from 50 to 0 becomes due at 2.
    for (Timer* t : timers_)
      if (t) t->nextFire_ += now - now_;
  }
  now_ = now;
  advanced_ = true;

  ++depth_;
  // Timers started by a listener land past n and wait for the next advance.
  const std::size_t n = timers_.size();
  for (std::size_t i = 0; i < n && i < timers_.size(); ++i) {
    Timer* t = timers_[i];
    int fired = 0;
    // A listener that stops, restarts or destroys its timer empties this slot; the timer is not
    // touched after that.
    while (t && timers_[i] == t && now + kEps >= t->nextFire_) {
      if (fired == kMaxFiresPerFrame) {
        t->nextFire_ = now + t->periodSeconds();
        break;
      }
      ++fired;
      // Counts from the due time, not from now: due at 1.0 with a period of 0.1, a frame at 1.25
      // fires three times and leaves 1.3.
      t->nextFire_ += t->periodSeconds();
      ++t->count_;
      t->timerSignal.dispatch();
      if (timers_[i] != t) break;
      if (t->repeatCount_ > 0 && t->count_ >= t->repeatCount_) {
        // Stopped first, so that a completion listener can start it again; start does nothing on a
        // running timer.
        t->stop();
        t->timerCompleteSignal.dispatch();
        break;
      }
    }
  }
  if (--depth_ == 0 && holes_) compact();
}

}  // namespace engine
