#pragma once
// Drives every running Timer. The main loop calls advance(now) once per frame, after the poll
// hooks, with the frame's time on the injected clock. Timers fire in the order they were started.

#include <cstddef>
#include <vector>

namespace engine {

class Timer;

class TimerManager {
 public:
  // A stalled frame (a suspended app, a debugger) fires a timer at most this many times; the rest
  // of its backlog is dropped and it goes on one period after the frame.
  static constexpr int kMaxFiresPerFrame = 100;

  static TimerManager& getInstance();
  ~TimerManager();
  TimerManager(const TimerManager&) = delete;
  TimerManager& operator=(const TimerManager&) = delete;

  // Fires every timer whose time has come by `now` (seconds). A clock that went back (a new clock
  // was installed) moves the timers with it, so each keeps the time it had left.
  void advance(double now);
  // The time of the last advance (before any, the frame time of the injected clock).
  double now() const;
  // Running timers.
  std::size_t numTimers() const;

 private:
  friend class Timer;
  TimerManager() = default;
  // Set when the manager is destroyed at exit, so that timers held by longer-lived objects can
  // still be destroyed after it.
  static bool& destroyed();
  void attach(Timer& timer);
  void detach(Timer& timer);
  void compact();

  std::vector<Timer*> timers_;
  double now_ = 0.0;
  bool advanced_ = false;
  int depth_ = 0;
  bool holes_ = false;
};

}  // namespace engine
