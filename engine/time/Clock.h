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
};

class FixedStepClock : public Clock {
 public:
  explicit FixedStepClock(double step = 1.0 / 60.0) : step_(step) {}
  double now() const override { return now_; }
  void tick() override { now_ += step_; }
  double step() const { return step_; }

 private:
  double step_;
  double now_ = 0.0;
};

class RealClock : public Clock {
 public:
  RealClock() : start_(std::chrono::steady_clock::now()) {}
  double now() const override { return now_; }
  void tick() override {
    now_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_;
  double now_ = 0.0;
};

}  // namespace engine
