/*
 * Caches the clock's reading and step in beginFrame and setClock, so that now() and delta() do not
 * change while a frame runs.
 */
#include "engine/time/Time.h"

namespace engine {

Time& Time::getInstance() {
  static Time instance;
  return instance;
}

Time::Time() : clock_(std::make_unique<FixedStepClock>()) {}

void Time::setClock(std::unique_ptr<Clock> clock) {
  clock_ = std::move(clock);
  now_ = clock_->now();
  delta_ = 0.0;
}

void Time::beginFrame() {
  clock_->tick();
  now_ = clock_->now();
  delta_ = clock_->lastStep();
  if (delta_ < 0) delta_ = 0;
  frames_++;
}

}  // namespace engine
