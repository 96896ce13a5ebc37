/*
 * Advances a particle system through a weak reference, so the clock holds no lasting ownership of
 * the system.
 */
#include "engine/particles/ParticleClock.h"

#include <utility>

namespace engine {

ParticleClock::ParticleClock(std::weak_ptr<ParticleSystem> system) : system_(std::move(system)) {}

void ParticleClock::advanceTime(double seconds) {
  if (auto s = system_.lock()) s->advanceTime(seconds);
}

bool ParticleClock::isFinished() const { return system_.expired(); }

}  // namespace engine
