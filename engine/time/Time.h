#pragma once
// The loop's view of time, shared by every module: the current frame time on the injected clock and
// the hooks the main loop runs each frame. Modules that poll (network, sockets) connect to
// pollSignal; the loop calls beginFrame() and then runs the hooks in their order.

#include <memory>

#include "engine/signal/Signal.h"
#include "engine/time/Clock.h"

namespace engine {

class Time {
 public:
  static Time& getInstance();

  // Replaces the clock (tests install a FixedStepClock; a window a RealClock). The time restarts at
  // the new clock's reading.
  void setClock(std::unique_ptr<Clock> clock);
  Clock& clock() { return *clock_; }

  // Seconds on the injected clock at the start of the current frame, and the step since the last one.
  double now() const { return now_; }
  double delta() const { return delta_; }
  long frameCount() const { return frames_; }

  // Advances the clock one frame; called by the main loop only.
  void beginFrame();

  // Network and socket polling, run once per frame before timers and frame callbacks.
  Signal<double> pollSignal;

 private:
  Time();
  std::unique_ptr<Clock> clock_;
  double now_ = 0.0;
  double delta_ = 0.0;
  long frames_ = 0;
};

}  // namespace engine
