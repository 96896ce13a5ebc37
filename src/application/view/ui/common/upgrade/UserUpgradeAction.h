#pragma once
// The level-up animation: a dark shade, the badge with the new level fading in, three particle
// bursts, and after 1.5 s a fade-out, after which it removes and disposes itself and runs its
// completion. The shade takes touches and does nothing with them, so whatever lies below waits
// until the animation has gone.

#include <functional>
#include <memory>
#include <vector>

#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"

namespace engine {
class IAnimatable;
class ParticleSystem;
}  // namespace engine

namespace dorvane {

class UserUpgradeAction : public engine::Sprite {
 public:
  explicit UserUpgradeAction(int level, std::function<void()> completeFun = nullptr);
  ~UserUpgradeAction() override;

  // Stops the timers and particles and disposes every child.
  void dispose() override;

  int level() const { return level_; }
  const engine::SpritePtr& badge() const { return badge_; }
  const std::vector<std::shared_ptr<engine::ParticleSystem>>& particles() const { return particles_; }
  bool ended() const { return ended_; }

 private:
  void build();
  void buildBadge();
  void startParticles();
  void fadeOut();
  void end();

  int level_;
  std::function<void()> completeFun_;
  engine::SpritePtr container_;
  engine::SpritePtr badge_;
  std::vector<std::shared_ptr<engine::ParticleSystem>> particles_;
  std::vector<std::shared_ptr<engine::IAnimatable>> clocks_;
  std::vector<engine::Connection> conns_;
  bool ended_ = false;
  engine::Connection added_;
};

}  // namespace dorvane
