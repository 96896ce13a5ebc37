#pragma once
// Tweens, delayed calls and other timelines placed at time offsets and played as one: forwards,
// backwards from where it stands, paused, sought, repeated (every other lap backwards on request).
// Children are rendered in order of their offsets (backwards in reverse order), so a tween that
// starts where another of the same property ends reads that one's end value. Children are set up
// before they are put in; a timeline never drops them. A killed timeline kills its children and
// reports nothing.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Easing.h"
#include "engine/anim/TimelineOptions.h"
#include "engine/anim/TweenOptions.h"
#include "engine/anim/TweenProperty.h"

namespace engine {

class Tween;

class Timeline : public Animation {
 public:
  explicit Timeline(TimelineOptions options = {});
  static std::shared_ptr<Timeline> create(TimelineOptions options = {});

  // Puts `child` at the end of what the timeline holds, `gap` seconds after it (a negative gap
  // overlaps).
  Timeline& append(std::shared_ptr<Animation> child, double gap = 0.0);
  // Puts `child` at `at` seconds from the timeline's start.
  Timeline& insert(std::shared_ptr<Animation> child, double at);
  // A tween built from the arguments, appended, or inserted at `at` when given.
  Timeline& to(const void* target, double seconds, TweenValues values, const TweenOptions& options = {},
               std::optional<double> at = std::nullopt);
  // As to(), from the given values to the current ones; the properties show the given values at once.
  Timeline& from(const void* target, double seconds, TweenValues values, const TweenOptions& options = {},
                 std::optional<double> at = std::nullopt);
  // A function run when the playhead passes `at` forwards (appended when not given).
  Timeline& call(std::function<void()> fn, std::optional<double> at = std::nullopt);

  // Plays forwards from where it stands.
  void play();
  // Plays backwards from where it stands, to the start (onReverseComplete).
  void reverse();
  void pause() { paused_ = true; }
  // Back to the start, every child with it, and plays forwards.
  void restart();
  // Jumps to `time` on the playhead without running callbacks.
  void seek(double time);

  // Seconds of one lap.
  double duration() const { return duration_; }
  bool isReversed() const { return reversed_; }
  bool isPaused() const { return paused_; }
  std::size_t numChildren() const { return children_.size(); }
  // Kills the tweens of `target` among the children, nested timelines included; the timeline
  // itself plays on.
  void killTweensOf(const void* target);

  double totalDuration() const override;
  void advanceTime(double seconds) override;

 protected:
  void renderAt(double time, bool quiet) override;
  void rewind() override;
  bool done() const override { return !active_; }
  void onKill() override;

 private:
  struct Child {
    std::shared_ptr<Animation> anim;
    double at = 0.0;
  };

  std::shared_ptr<Tween> makeTween(const void* target, double seconds, TweenValues values,
                                   const TweenOptions& options, bool isFrom) const;
  // Moves the playhead; `own` when the timeline's own play drives it (and not a parent timeline).
  void moveTo(double time, bool quiet, bool own);
  void renderSpan(double from, double to, bool quiet);
  void moveChildren(double from, double to, bool quiet);
  void rewindChildren();
  std::pair<std::int64_t, double> lapAt(double time) const;
  double lapStart(std::int64_t lap) const;
  double lapEnd(std::int64_t lap) const;

  std::vector<Child> children_;
  // End of the last child that ends; the lap is infinite when a child repeats forever.
  double end_ = 0.0;
  double duration_ = 0.0;
  int repeatCount_ = 1;
  double repeatDelay_ = 0.0;
  bool yoyo_ = false;
  Ease ease_ = nullptr;
  std::function<void()> onStart_;
  std::function<void()> onUpdate_;
  std::function<void()> onRepeat_;
  std::function<void()> onComplete_;
  std::function<void()> onReverseComplete_;
  bool active_ = true;
  bool paused_ = false;
  bool reversed_ = false;
  bool startFired_ = false;
  bool completed_ = false;
};

}  // namespace engine
