/*
 * Lets animations be killed, keeps times in range and runs stored callbacks; a raised generation_
 * tells a render in progress to stop.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/Juggler.h"

namespace engine {

void Animation::kill() {
  if (killed_) return;
  killed_ = true;
  ++generation_;
  onKill();
  // Comes last because the juggler may hold the only owning pointer, so this object may be gone
  // afterwards.
  if (auto home = home_.lock()) (*home)->remove(this);
}

double Animation::clampTime(double t) const {
  const double total = totalDuration();
  if (!(t > kEps)) return 0.0;  // also NaN
  if (t >= total - kEps) return total;
  return t;
}

void Animation::invoke(std::function<void()>& slot) {
  if (!slot) return;
  const std::uint64_t version = callbackVersion_;
  std::function<void()> fn = std::move(slot);
  slot = nullptr;
  fn();
  if (callbackVersion_ == version && !slot) slot = std::move(fn);
}

void Animation::rejoinJuggler() {
  auto home = home_.lock();
  if (!home) return;
  if (auto self = weak_from_this().lock()) (*home)->add(self);
}

}  // namespace engine
