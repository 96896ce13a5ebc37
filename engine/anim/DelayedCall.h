#pragma once
// Calls a function after a delay, once or every `delay` seconds for a number of times (0: until
// cancelled). The handle returned by the juggler cancels it; a cancelled call never runs again.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/anim/Animation.h"

namespace engine {

class DelayedCall : public Animation {
 public:
  // `key` identifies the call for killDelayedCallsTo; null for none.
  DelayedCall(std::function<void()> fn, double seconds, int repeatCount = 1, const void* key = nullptr);
  static std::shared_ptr<DelayedCall> create(std::function<void()> fn, double seconds, int repeatCount = 1,
                                             const void* key = nullptr);

  void cancel() { kill(); }
  double delay() const { return delay_; }
  int repeatCount() const { return repeatCount_; }
  // Times the function has run.
  std::int64_t firedCount() const { return fired_; }

  double totalDuration() const override;
  void advanceTime(double seconds) override;

 protected:
  void renderAt(double time, bool quiet) override;
  void rewind() override;
  bool done() const override { return completed_; }

 private:
  std::function<void()> fn_;
  double delay_ = 0.0;
  int repeatCount_ = 1;
  std::int64_t fired_ = 0;
  bool completed_ = false;
};

}  // namespace engine
