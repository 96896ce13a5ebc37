#pragma once
// A particle effect on the display list: an emitter (ParticleConfig) that gives birth to particles
// at maxParticles / lifespan per second, each drawn as a quad of the one texture, so that all of
// them go out in one draw call. Particles live in the system's own space; the emitter is a point
// of that space and can move while emitting (travel() moves it from a start to an end point).
//
// Time: like a clip, the system moves only when advanceTime(seconds) is called: by its owner (a
// juggler, a screen's frame callback, a test on fixed steps), or by the running application's
// frame signal after setAutoAdvance(true). Never both.
//
// completeSignal fires once when a timed emission has ended and its last particle has died (and
// after stop() once the remaining particles have died). Particles take no touches. The
// configuration's blend function sets the system's blend mode (Add or Normal).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/Texture.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/signal/Signal.h"
#include "engine/time/Random.h"

namespace engine {

class ParticleSystem : public DisplayObject {
 public:
  // A null texture draws plain squares.
  ParticleSystem(ParticleConfig config, std::shared_ptr<Texture> texture);
  ~ParticleSystem() override;
  static std::shared_ptr<ParticleSystem> create(ParticleConfig config, std::shared_ptr<Texture> texture) {
    return std::make_shared<ParticleSystem>(std::move(config), std::move(texture));
  }
  // Null, with the reason in error, when the configuration is not XML.
  static std::shared_ptr<ParticleSystem> fromXml(std::string_view xml, std::shared_ptr<Texture> texture,
                                                 std::string* error = nullptr);

  const ParticleConfig& config() const { return config_; }
  // Takes effect for particles born from now on; a smaller maxParticles drops the newest.
  void setConfig(ParticleConfig config);
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void setTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
  double emissionRate() const { return config_.emissionRate(); }
  // Seeded from the system's entropy at construction; a fixed seed gives the same particles every
  // run (tests, replays).
  void setSeed(std::uint64_t seed) { random_.seed(seed); }

  // Emits for the configuration's duration, or for the given seconds; 0 or less (or infinity)
  // emits until stop().
  void start();
  void start(double duration);
  // Ends the emission; clearParticles also removes the living ones at once.
  void stop(bool clearParticles = false);
  bool isEmitting() const { return emitting_; }
  // Nothing is emitting and no particle is alive.
  bool isComplete() const { return !emitting_ && count_ == 0; }

  float emitterX() const { return emitterX_; }
  float emitterY() const { return emitterY_; }
  void setEmitterPosition(float x, float y);
  // Places the emitter at from, emits for the given seconds while it moves in a straight line to
  // to, and then calls arrived (once). The particles still alive then fade out on their own;
  // completeSignal fires when the last has died.
  void travel(Point from, Point to, double seconds, std::function<void()> arrived = {});

  void advanceTime(double seconds);
  void setAutoAdvance(bool on);

  int numParticles() const { return count_; }
  int capacity() const { return config_.maxParticles; }
  const Particle& particleAt(int i) const { return particles_[static_cast<std::size_t>(i)]; }

  Signal<> completeSignal;

  Rectangle getBounds(const DisplayObject* targetSpace) const override;
  DisplayObject* hitTest(Point) override { return nullptr; }
  void render(Painter& painter, const Matrix& toStage, float alpha) override;
  void dispose() override;

 private:
  void spawn(float x, float y, double age);
  void step(Particle& p, double seconds);
  // Uniform in [-1, 1): a variance is applied as value + variance * spread().
  float spread() { return static_cast<float>(random_.next() * 2.0 - 1.0); }

  ParticleConfig config_;
  std::shared_ptr<Texture> texture_;
  std::vector<Particle> particles_;
  int count_ = 0;
  Random random_;
  float emitterX_ = 0, emitterY_ = 0;
  float lastEmitterX_ = 0, lastEmitterY_ = 0;  // where the emitter was at the last step
  bool emitting_ = false;
  bool forever_ = false;
  double emissionLeft_ = 0;
  double owed_ = 0;  // emitter time not yet turned into particles
  bool completePending_ = false;
  struct Travel {
    Point from, to;
    double seconds = 0, elapsed = 0;
    std::function<void()> arrived;
  };
  std::optional<Travel> travel_;
  Connection autoAdvance_;
};

using ParticleSystemPtr = std::shared_ptr<ParticleSystem>;

}  // namespace engine
