#pragma once
// Moves float properties of one target from the values they have when the tween starts (after its
// delay) to given end values, over a duration, along an easing curve; optionally repeating, every
// other play backwards. A tween that starts takes over the properties it shares with running
// tweens of the same target; a tween left with none of its properties is killed and reports no
// completion. A tween runs on a juggler or inside a timeline, and may be reset and reused.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Easing.h"
#include "engine/anim/TweenOptions.h"
#include "engine/anim/TweenProperty.h"

namespace engine {

class Tween : public Animation {
 public:
  // `target` identifies the animated object for killTweensOf and the replacement rule.
  Tween(const void* target, double seconds, Ease ease = Easing::linear);
  static std::shared_ptr<Tween> create(const void* target, double seconds, Ease ease = Easing::linear);
  ~Tween() override;

  // Makes the tween new again for another motion: properties, callbacks and settings are cleared.
  // Safe from inside the tween's own callbacks.
  void reset(const void* target, double seconds, Ease ease = Easing::linear);

  // Animates the property to `endValue`. A property without getter or setter, or a value that is
  // not a finite number, is ignored.
  Tween& animate(TweenProperty property, float endValue);
  // Animates the property from `startValue` to the value it has now; the property is set to
  // `startValue` at once.
  Tween& animateFrom(TweenProperty property, float startValue);
  Tween& animate(TweenValues values);
  Tween& animateFrom(TweenValues values);
  // Settings and callbacks of `options` (its ease only when it names one).
  Tween& setOptions(const TweenOptions& options);
  // As above, the callbacks moved in rather than copied.
  Tween& setOptions(TweenOptions&& options);

  Tween& setEase(Ease ease);
  Tween& setDelay(double seconds);
  Tween& setRepeatCount(int count);
  Tween& setRepeatDelay(double seconds);
  Tween& setReverse(bool reverse);
  Tween& setOverwrite(bool overwrite);
  Tween& onStart(std::function<void()> fn);
  Tween& onUpdate(std::function<void()> fn);
  Tween& onRepeat(std::function<void()> fn);
  Tween& onComplete(std::function<void()> fn);

  double duration() const { return duration_; }
  double delay() const { return delay_; }
  int repeatCount() const { return repeatCount_; }
  double repeatDelay() const { return repeatDelay_; }
  bool reverse() const { return reverse_; }
  Ease ease() const { return ease_; }
  // The start values have been read (the delay is over).
  bool isStarted() const { return started_; }
  // Seconds since the motion started, after the delay; 0 while waiting.
  double currentTime() const;
  // Properties this tween still animates (a newer tween may have taken some over).
  std::size_t numProperties() const;
  bool animates(std::string_view name) const;

  double totalDuration() const override;
  void advanceTime(double seconds) override;

 protected:
  void renderAt(double time, bool quiet) override;
  void rewind() override;
  bool done() const override { return completed_; }
  void onKill() override;

 private:
  friend class TweenRegistry;
  struct Prop {
    TweenProperty property;
    float start = 0.0f;
    float end = 0.0f;
    bool startGiven = false;
    bool active = true;
  };
  static constexpr std::size_t kNotRunning = static_cast<std::size_t>(-1);

  void addProp(TweenProperty property, float value, bool isFrom);
  void begin();
  void apply(double ratio, bool backwards);
  void lapAt(double local, std::int64_t& lap, double& ratio) const;
  // Gives up the properties `newcomer` also animates; true when that left this tween with none.
  bool yieldTo(const Tween& newcomer);

  std::vector<Prop> props_;
  double duration_ = 0.0;
  double delay_ = 0.0;
  int repeatCount_ = 1;
  double repeatDelay_ = 0.0;
  bool reverse_ = false;
  bool overwrite_ = true;
  Ease ease_ = Easing::linear;
  std::function<void()> onStart_;
  std::function<void()> onUpdate_;
  std::function<void()> onRepeat_;
  std::function<void()> onComplete_;
  bool started_ = false;
  bool startFired_ = false;
  bool completed_ = false;
  std::int64_t lap_ = 0;
  std::size_t registryIndex_ = kNotRunning;
};

}  // namespace engine
