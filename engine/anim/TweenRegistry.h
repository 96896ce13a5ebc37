#pragma once
// The running tweens of every clock, so that a tween that starts can take over the properties of
// the running tweens of its target wherever they run. A tween is listed from its start (after its
// delay) to its completion, kill, reset or destruction. The list is scanned only when a tween
// starts, never per frame.

#include <cstddef>
#include <vector>

namespace engine {

class Tween;

class TweenRegistry {
 public:
  static TweenRegistry& getInstance();
  TweenRegistry(const TweenRegistry&) = delete;
  TweenRegistry& operator=(const TweenRegistry&) = delete;

  ~TweenRegistry();

  std::size_t numRunning() const { return running_.size(); }
  std::size_t numRunningOf(const void* target) const;

 private:
  friend class Tween;
  TweenRegistry() = default;
  // Set when the registry is destroyed at exit, so that tweens held by longer-lived objects can
  // still be destroyed after it.
  static bool& destroyed();
  static void leaveIfAlive(Tween& tween);
  void enter(Tween& tween);
  void leave(Tween& tween);
  // Takes from the running tweens of the newcomer's target the properties the newcomer animates.
  void replaceOverlapping(const Tween& newcomer);

  std::vector<Tween*> running_;
};

}  // namespace engine
