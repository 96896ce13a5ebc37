#pragma once
// A repeating timer with a period in milliseconds on the injected clock, driven once per frame by
// the process-wide TimerManager. A period shorter than a frame fires as many times as periods
// passed (bounded per frame). With a repeat count (0: for ever) it stops after that many firings
// and sends timerCompleteSignal after the last timerSignal.
// A stopped or destroyed timer gives up its place in the manager; listeners may stop, restart or
// destroy the timer they listen to.

#include <cstddef>

#include "engine/signal/Signal.h"

namespace engine {

class Timer {
 public:
  // Periods below 1 ms, and ones that are not numbers, count as 1 ms.
  static constexpr double kMinDelayMs = 1.0;

  explicit Timer(double delayMs, int repeatCount = 0);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // The first firing comes one period after the start; starting a running timer does nothing.
  void start();
  void stop();
  // Stops and sets the count back to 0.
  void reset();

  bool running() const { return running_; }
  int currentCount() const { return count_; }
  double delay() const { return delayMs_; }
  // On a running timer the new period counts from now.
  void setDelay(double delayMs);
  int repeatCount() const { return repeatCount_; }
  // A running timer that has already fired that many times stops (without completion).
  void setRepeatCount(int count);

  Signal<> timerSignal;
  Signal<> timerCompleteSignal;

 private:
  friend class TimerManager;
  static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
  double periodSeconds() const { return delayMs_ / 1000.0; }

  double delayMs_;
  int repeatCount_;
  int count_ = 0;
  bool running_ = false;
  double nextFire_ = 0.0;
  std::size_t slot_ = kNoSlot;
};

}  // namespace engine
