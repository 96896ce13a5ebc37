/*
 * Keeps running tweens in an unordered array, with each listed tween storing its own index, so
 * entering and leaving need no search. The pointers own nothing; a tween must leave before it
 * dies, which its destructor does through leaveIfAlive().
 */
#include "engine/anim/TweenRegistry.h"

#include "engine/anim/Tween.h"

namespace engine {

TweenRegistry& TweenRegistry::getInstance() {
  static TweenRegistry instance;
  return instance;
}

TweenRegistry::~TweenRegistry() { destroyed() = true; }

bool& TweenRegistry::destroyed() {
  // A plain bool has no destructor, so it can still be read after the registry is gone.
  static bool gone = false;
  return gone;
}

void TweenRegistry::leaveIfAlive(Tween& tween) {
  if (!destroyed()) getInstance().leave(tween);
}

std::size_t TweenRegistry::numRunningOf(const void* target) const {
  std::size_t n = 0;
  for (const Tween* t : running_)
    if (t->target() == target) ++n;
  return n;
}

void TweenRegistry::enter(Tween& tween) {
  if (tween.registryIndex_ != Tween::kNotRunning) return;
  tween.registryIndex_ = running_.size();
  running_.push_back(&tween);
}

void TweenRegistry::leave(Tween& tween) {
  const std::size_t i = tween.registryIndex_;
  if (i == Tween::kNotRunning || i >= running_.size() || running_[i] != &tween) return;
  // Removing A from [A, B, C] gives [C, B] with C's index set to 0. The last entry is simply
  // swapped with itself.
  running_[i] = running_.back();
  running_[i]->registryIndex_ = i;
  running_.pop_back();
  tween.registryIndex_ = Tween::kNotRunning;
}

void TweenRegistry::replaceOverlapping(const Tween& newcomer) {
  const void* target = newcomer.target();
  if (!target) return;
  // Backwards, because a killed tween leaves by swapping the last entry into its place, and that
  // entry has been looked at already.
  for (std::size_t i = running_.size(); i-- > 0;) {
    if (i >= running_.size()) continue;
    Tween* other = running_[i];
    if (other == &newcomer || other->target() != target) continue;
    if (other->yieldTo(newcomer)) other->kill();
  }
}

}  // namespace engine
