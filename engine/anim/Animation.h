#pragma once
// What tweens, delayed calls and timelines share: a playhead that their juggler or their parent
// timeline moves, a kill that reports nothing, and a memory of the juggler they run on, so that a
// killed animation leaves it at once and a timeline played again returns to it.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/anim/IAnimatable.h"

namespace engine {

class Juggler;

class Animation : public IAnimatable, public std::enable_shared_from_this<Animation> {
 public:
  Animation(const Animation&) = delete;
  Animation& operator=(const Animation&) = delete;
  ~Animation() override = default;

  bool isFinished() const override { return killed_ || done(); }
  // Stops where it is: no completion and no other callback from now on; it leaves its juggler.
  void kill();
  bool isKilled() const { return killed_; }
  // What it animates (a tween's target, a delayed call's key); null for nothing in particular.
  const void* target() const { return target_; }
  // Seconds from its start (delay included) to its end; infinity when it repeats forever.
  virtual double totalDuration() const = 0;
  // Seconds on its own playhead, 0 .. totalDuration().
  double playhead() const { return playhead_; }

 protected:
  Animation() = default;
  friend class Juggler;
  friend class Timeline;

  // Frame steps add up in floating point: 60 steps of 1/60 s may fall short of 1 s by a hair, and
  // that hair must not cost a frame.
  static constexpr double kEps = 1e-9;
  // A stalled frame may cross many laps of a short repeating animation; beyond this many, the laps
  // in between are skipped rather than replayed.
  static constexpr int kMaxLapsPerStep = 64;

  // Puts the animation in its state at `time` on its playhead, coming from the current one. Quiet
  // renders (seeking, a parent timeline playing backwards) run no callbacks.
  virtual void renderAt(double time, bool quiet) = 0;
  // Back to the start for a new lap of the parent timeline; values already read are kept.
  virtual void rewind() = 0;
  virtual bool done() const = 0;
  virtual void onKill() {}

  // Clamps to 0 .. totalDuration(), snapping a time a hair from either end onto it.
  double clampTime(double t) const;
  // Runs a stored callback. The callback may replace, clear or reset its owner while it runs; the
  // slot gets the function back only when nobody touched the callbacks meanwhile.
  void invoke(std::function<void()>& slot);
  // Tells the owner that a callback slot was set, so that a running invoke() does not restore it.
  void callbacksChanged() { ++callbackVersion_; }
  // Back onto the juggler it last ran on, if that juggler still exists.
  void rejoinJuggler();

  const void* target_ = nullptr;
  double playhead_ = 0.0;
  bool rendered_ = false;
  bool killed_ = false;
  // Changes when a callback resets or kills the animation, so that the render it interrupted stops.
  std::uint64_t generation_ = 0;

 private:
  std::uint64_t callbackVersion_ = 0;
  std::weak_ptr<Juggler*> home_;
};

}  // namespace engine
