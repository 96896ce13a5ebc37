/*
 * Keeps a timer's schedule as the absolute time of its next firing; start and stop enter the timer
 * in the manager's list and take it out, and the manager does the firing.
 */
#include "engine/time/Timer.h"

#include <algorithm>
#include <cmath>

#include "engine/time/TimerManager.h"

namespace engine {

namespace {
double validDelay(double ms) { return std::isfinite(ms) && ms >= Timer::kMinDelayMs ? ms : Timer::kMinDelayMs; }
}  // namespace

Timer::Timer(double delayMs, int repeatCount) : delayMs_(validDelay(delayMs)), repeatCount_(std::max(repeatCount, 0)) {}

Timer::~Timer() {
  if (slot_ != kNoSlot && !TimerManager::destroyed()) TimerManager::getInstance().detach(*this);
}

void Timer::start() {
  if (running_) return;
  running_ = true;
  TimerManager& manager = TimerManager::getInstance();
  // Inside a timer listener now() is already the time being advanced to: a restart at 2.0 s with a
  // 500 ms period is due at 2.5 s.
  nextFire_ = manager.now() + periodSeconds();
  manager.attach(*this);
}

void Timer::stop() {
  if (!running_) return;
  running_ = false;
  if (!TimerManager::destroyed()) TimerManager::getInstance().detach(*this);
}

void Timer::reset() {
  stop();
  count_ = 0;
}

void Timer::setDelay(double delayMs) {
  delayMs_ = validDelay(delayMs);
  if (running_) nextFire_ = TimerManager::getInstance().now() + periodSeconds();
}

void Timer::setRepeatCount(int count) {
  repeatCount_ = std::max(count, 0);
  if (running_ && repeatCount_ > 0 && count_ >= repeatCount_) stop();
}

}  // namespace engine
