#pragma once
// The injected clock. A window runs on real time; tests and headless runs advance a fixed step per
// frame, so every time-out and delay in them is exact and independent of the machine's speed.

#include <chrono>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the clock started, as seen by the frame that is running now.
  virtual double now() const = 0;
  // Called once at the start of every frame.
  virtual void tick() = 0;
  // The time the last tick added.
  virtual double lastStep() const = 0;
  // True when frames follow the wall clock; work spread over frames is then measured in real
  // time, and on a fixed step in counts, so that runs on the fixed clock stay exact.
  virtual bool realTime() const { return false; }
};

class FixedStepClock : public Clock {
 public:
  explicit FixedStepClock(double step = 1.0 / 60.0) : step_(step) {}
  // Counted in whole steps so that a long run does not drift.
  double now() const override { return static_cast<double>(ticks_) * step_; }
  void tick() override { ticks_++; }
  double lastStep() const override { return ticks_ > 0 ? step_ : 0.0; }
  double step() const { return step_; }

 private:
  double step_;
  long long ticks_ = 0;
};

class RealClock : public Clock {
 public:
  RealClock() : start_(std::chrono::steady_clock::now()) {}
  double now() const override { return now_; }
  void tick() override {
    double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    step_ = t - now_;
    now_ = t;
  }
  double lastStep() const override { return step_; }
  bool realTime() const override { return true; }

 private:
  std::chrono::steady_clock::time_point start_;
  double now_ = 0.0;
  double step_ = 0.0;
};

}  // namespace engine
