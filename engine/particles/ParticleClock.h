#pragma once
// A particle system moves only when advanced; added to a juggler, this advances it for as long as
// the system lives and then reports itself finished.

#include <memory>

#include "engine/anim/IAnimatable.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

class ParticleClock : public IAnimatable {
 public:
  explicit ParticleClock(std::weak_ptr<ParticleSystem> system);
  void advanceTime(double seconds) override;
  bool isFinished() const override;

 private:
  std::weak_ptr<ParticleSystem> system_;
};

}  // namespace engine
