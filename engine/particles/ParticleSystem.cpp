/*
 * Simulates and draws particles kept in a fixed array, of which the first count_ entries are
 * alive. start() or travel() opens an emission, and each advanceTime() moves the emitter, ages and
 * steps the live particles, adds the births due, and last raises arrival and completion. owed_
 * carries the emission time not yet turned into births from step to step, so the birth rate does
 * not depend on the frame rate. render() and getBounds() only read the live entries.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/display/Painter.h"
#include "engine/runtime/Application.h"

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// Frame steps add up in floating point; without this slack 60 steps of 1/60 s could owe the
// emitter a sliver of time and give birth to one particle too many.
constexpr double kEps = 1e-9;

// Clamps each channel and rounds to the nearest byte, so 0.5 becomes 128; colours may drift
// outside 0 to 1 during a particle's life.
std::uint32_t toRgb(float r, float g, float b) {
  auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return (byte(r) << 16) | (byte(g) << 8) | byte(b);
}

// Guards configurations that were filled in by hand and not by fromXml(). The negated comparisons
// also catch NaN, which fails every ordered comparison.
ParticleConfig sanitized(ParticleConfig c) {
  c.maxParticles = std::clamp(c.maxParticles, 0, ParticleConfig::kMaxParticles);
  if (!(c.lifespan >= 0) || !std::isfinite(c.lifespan)) c.lifespan = 0;
  if (!(c.lifespanVariance >= 0) || !std::isfinite(c.lifespanVariance)) c.lifespanVariance = 0;
  if (!std::isfinite(c.duration)) c.duration = -1;
  return c;
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleConfig config, std::shared_ptr<Texture> texture)
    : texture_(std::move(texture)) {
  setConfig(std::move(config));
}

ParticleSystem::~ParticleSystem() = default;

std::shared_ptr<ParticleSystem> ParticleSystem::fromXml(std::string_view xml, std::shared_ptr<Texture> texture,
                                                        std::string* error) {
  auto config = ParticleConfig::fromXml(xml, error);
  if (!config) return nullptr;
  return create(std::move(*config), std::move(texture));
}

void ParticleSystem::setConfig(ParticleConfig config) {
  config_ = sanitized(std::move(config));
  // Sized once here, so no frame allocates.
  particles_.resize(static_cast<std::size_t>(config_.maxParticles));
  // Particles beyond a smaller new capacity are dropped; the others live on with the values they
  // were born with.
  count_ = std::min(count_, config_.maxParticles);
  setBlendMode(config_.additive ? BlendMode::Add : BlendMode::Normal);
}

void ParticleSystem::start() { start(config_.duration); }

// Starting again while emitting replaces the remaining time but keeps owed_ and the last position,
// so the rhythm of births and the trail go on unbroken.
void ParticleSystem::start(double duration) {
  if (!emitting_) {
    owed_ = 0;
    lastEmitterX_ = emitterX_;
    lastEmitterY_ = emitterY_;
  }
  emitting_ = true;
  // Zero, negative, NaN and infinite durations all emit until stopped.
  forever_ = !(duration > 0) || std::isinf(duration);
  emissionLeft_ = forever_ ? 0 : duration;
  completePending_ = true;
}

// Without clearParticles the live particles play out, and completion is left to a later
// advanceTime() if isComplete() does not hold yet.
void ParticleSystem::stop(bool clearParticles) {
  emitting_ = false;
  emissionLeft_ = 0;
  if (clearParticles) count_ = 0;
  if (completePending_ && isComplete()) {
    // Cleared before the dispatch so that a listener calling start() can arm it again.
    completePending_ = false;
    completeSignal.dispatch();
  }
}

void ParticleSystem::setEmitterPosition(float x, float y) {
  emitterX_ = x;
  emitterY_ = y;
  // While emitting, births between two steps are spread along the move; a move before the start
  // is a jump.
  if (!emitting_) lastEmitterX_ = x, lastEmitterY_ = y;
}

// Replaces any journey under way, whose arrival callback is then dropped without being called.
// Setting the last position as well keeps the first births from being smeared between the old
// place and the new start.
void ParticleSystem::travel(Point from, Point to, double seconds, std::function<void()> arrived) {
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  emitterX_ = lastEmitterX_ = from.x;
  emitterY_ = lastEmitterY_ = from.y;
  travel_ = Travel{from, to, seconds, 0, std::move(arrived)};
  // A journey of no time still emits for one step, so the effect is seen at all.
  start(seconds > 0 ? seconds : kEps * 2);
}

void ParticleSystem::setAutoAdvance(bool on) {
  if (!on) {
    autoAdvance_.disconnect();
    return;
  }
  // A second connection would advance the system twice per frame.
  if (autoAdvance_.connected()) return;
  if (Application* app = Application::current())
    autoAdvance_ = app->frameSignal.add([this](double dt) { advanceTime(dt); });
}

void ParticleSystem::advanceTime(double seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds)) return;
  // An arrival or completion listener may let go of the last owner of this system.
  auto keepAlive = weak_from_this().lock();

  bool arrived = false;
  if (travel_) {
    travel_->elapsed += seconds;
    double t = travel_->seconds > 0 ? travel_->elapsed / travel_->seconds : 1.0;
    // Snaps to the exact end, so rounding in the summed steps neither delays the arrival by a
    // frame nor overshoots the target.
    if (t >= 1.0 - kEps) t = 1.0, arrived = true;
    emitterX_ = travel_->from.x + (travel_->to.x - travel_->from.x) * static_cast<float>(t);
    emitterY_ = travel_->from.y + (travel_->to.y - travel_->from.y) * static_cast<float>(t);
  }

  for (int i = 0; i < count_;) {
    Particle& p = particles_[static_cast<std::size_t>(i)];
    if (p.lifetime - p.age <= seconds + kEps) {
      // The last live particle fills the gap and i stays put, so the moved one is examined next.
      // With five alive and index 1 dying, entry 4 moves to 1 and count_ becomes 4. Array order,
      // and with it drawing order, is therefore not kept.
      p = particles_[static_cast<std::size_t>(count_ - 1)];
      --count_;
      continue;
    }
    step(p, seconds);
    p.age += seconds;
    ++i;
  }

  if (emitting_) {
    // The last step of a timed emission may cover only part of the frame.
    const double emitFor = forever_ ? seconds : std::min(seconds, emissionLeft_);
    const double rate = emissionRate();
    if (rate > 0 && emitFor > 0) {
      const double interval = 1.0 / rate;
      owed_ += emitFor;
      // At 100 births a second the interval is 0.01. A step of 0.025 gives births at ages 0.025,
      // 0.015 and 0.005 and leaves owed_ at -0.005; the next such step starts from 0.020 and gives
      // two, which makes five in 0.05 seconds.
      while (owed_ > kEps) {
        if (count_ >= capacity()) {
          // A full emitter drops the births it has no room for.
          owed_ -= std::ceil((owed_ - kEps) / interval) * interval;
          break;
        }
        // Born owed_ seconds before the end of the emission in this step; placed where the
        // emitter was then, so a moving emitter leaves an even trail.
        const double age = owed_ + (seconds - emitFor);
        // Share of the step to go back along the emitter's move: 0 is its present position, 1
        // where it stood at the end of the previous step.
        const float back = static_cast<float>(std::min(1.0, age / seconds));
        spawn(emitterX_ + (lastEmitterX_ - emitterX_) * back, emitterY_ + (lastEmitterY_ - emitterY_) * back, age);
        owed_ -= interval;
      }
    }
    if (!forever_) {
      emissionLeft_ -= emitFor;
      if (emissionLeft_ <= kEps) emitting_ = false, emissionLeft_ = 0;
    }
  }
  // Updated only after the births, which need the old position.
  lastEmitterX_ = emitterX_;
  lastEmitterY_ = emitterY_;

  if (arrived) {
    // Taken out and the journey cleared before the call, so the callback may start a new travel()
    // without it being wiped afterwards.
    auto fn = std::move(travel_->arrived);
    travel_.reset();
    if (fn) fn();
  }
  if (completePending_ && isComplete()) {
    completePending_ = false;
    completeSignal.dispatch();
  }
}

// Fills the next free entry. The caller must have made sure there is room, since the index is not
// checked here.
void ParticleSystem::spawn(float x, float y, double age) {
  const ParticleConfig& c = config_;
  const double lifetime = c.lifespan + c.lifespanVariance * spread();
  // Leaving before count_ grows means no entry is used; it also guarantees a lifetime above zero
  // for the divisions below.
  if (lifetime <= age + kEps) return;  // died before this step ended
  Particle& p = particles_[static_cast<std::size_t>(count_++)];
  const float life = static_cast<float>(lifetime);
  p.age = 0;
  p.lifetime = lifetime;
  p.x = x + c.emitterVarianceX * spread();
  p.y = y + c.emitterVarianceY * spread();
  // The emitter's point without the scatter added above, so radial and tangential acceleration act
  // about the emitter.
  p.startX = x;
  p.startY = y;
  const float angle = (c.angle + c.angleVariance * spread()) * kDegToRad;
  const float speed = c.speed + c.speedVariance * spread();
  // With y growing downwards, 270 degrees at speed 100 gives a velocity of about (0, -100),
  // straight up.
  p.velocityX = speed * std::cos(angle);
  p.velocityY = speed * std::sin(angle);
  p.radialAcceleration = c.radialAcceleration + c.radialAccelerationVariance * spread();
  p.tangentialAcceleration = c.tangentialAcceleration + c.tangentialAccelerationVariance * spread();
  const float startSize = std::max(0.1f, c.startSize + c.startSizeVariance * spread());
  const float endSize = std::max(0.1f, c.endSize + c.endSizeVariance * spread());
  p.size = startSize;
  p.sizeDelta = (endSize - startSize) / life;
  // Picks a varied start and end and the constant rate between them: from 1 to 0 over a lifetime
  // of 2 seconds the delta is -0.5.
  auto channel = [&](float start, float startVar, float end, float endVar, float& value, float& delta) {
    value = start + startVar * spread();
    delta = (end + endVar * spread() - value) / life;
  };
  channel(c.startColor.red, c.startColorVariance.red, c.endColor.red, c.endColorVariance.red, p.red, p.redDelta);
  channel(c.startColor.green, c.startColorVariance.green, c.endColor.green, c.endColorVariance.green, p.green,
          p.greenDelta);
  channel(c.startColor.blue, c.startColorVariance.blue, c.endColor.blue, c.endColorVariance.blue, p.blue,
          p.blueDelta);
  channel(c.startColor.alpha, c.startColorVariance.alpha, c.endColor.alpha, c.endColorVariance.alpha, p.alpha,
          p.alphaDelta);
  const float rotStart = (c.rotationStart + c.rotationStartVariance * spread()) * kDegToRad;
  const float rotEnd = (c.rotationEnd + c.rotationEndVariance * spread()) * kDegToRad;
  p.rotation = rotStart;
  p.rotationDelta = (rotEnd - rotStart) / life;
  // Brings the newborn up to the end of the current step, as the pass over live particles has
  // already run.
  if (age > 0) {
    step(p, age);
    p.age = age;
  }
}

// Velocity is updated before position, so the new velocity already moves the particle in this
// step.
void ParticleSystem::step(Particle& p, double seconds) {
  const float t = static_cast<float>(seconds);
  const float dx = p.x - p.startX, dy = p.y - p.startY;
  // The floor avoids dividing by zero at the start point, where both directions come out as 0 and
  // only gravity acts.
  const float dist = std::max(0.01f, std::sqrt(dx * dx + dy * dy));
  const float ux = dx / dist, uy = dy / dist;
  // The tangential direction is the outward one turned a quarter: a particle to the right of its
  // start, at (1, 0), is pushed along (0, 1), which is down.
  const float ax = config_.gravityX + ux * p.radialAcceleration - uy * p.tangentialAcceleration;
  const float ay = config_.gravityY + uy * p.radialAcceleration + ux * p.tangentialAcceleration;
  p.velocityX += ax * t;
  p.velocityY += ay * t;
  p.x += p.velocityX * t;
  p.y += p.velocityY * t;
  p.size += p.sizeDelta * t;
  p.red += p.redDelta * t;
  p.green += p.greenDelta * t;
  p.blue += p.blueDelta * t;
  p.alpha += p.alphaDelta * t;
  p.rotation += p.rotationDelta * t;
}

Rectangle ParticleSystem::getBounds(const DisplayObject* target) const {
  const Matrix m = getTransformationMatrix(target);
  // With nothing alive the bounds shrink to a point at the emitter; the loop below would otherwise
  // leave the inverted starting limits.
  if (count_ == 0) {
    const Point p = m.transform(emitterX_, emitterY_);
    return {p.x, p.y, 0, 0};
  }
  const float aspect = texture_ && texture_->width() > 0 ? texture_->height() / texture_->width() : 1.0f;
  float l = std::numeric_limits<float>::max(), t = l, r = -l, b = -l;
  for (int i = 0; i < count_; ++i) {
    const Particle& p = particles_[static_cast<std::size_t>(i)];
    // Half the diagonal covers the quad at any rotation.
    const float w = std::max(p.size, 0.0f), h = w * aspect;
    // A quad of 30 by 40 reaches 25 from its centre, whatever its rotation.
    const float half = 0.5f * std::sqrt(w * w + h * h);
    l = std::min(l, p.x - half);
    t = std::min(t, p.y - half);
    r = std::max(r, p.x + half);
    b = std::max(b, p.y + half);
  }
  return m.transformRect({l, t, r - l, b - t});
}

void ParticleSystem::render(Painter& painter, const Matrix& toStage, float alpha) {
  const Texture* tex = texture_.get();
  // Size is the width and the height follows the texture: size 32 with a 64 by 32 texture draws 32
  // by 16. Without a texture the quad is square.
  const float aspect = tex && tex->width() > 0 ? tex->height() / tex->width() : 1.0f;
  QuadColors colors;
  for (int i = 0; i < count_; ++i) {
    const Particle& p = particles_[static_cast<std::size_t>(i)];
    const float w = p.size, h = p.size * aspect;
    const float a = std::clamp(p.alpha, 0.0f, 1.0f) * alpha;
    // Written as negations so that a NaN size or alpha is skipped too.
    if (!(w > 0) || !(a > 0) || !std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    Matrix m{1, 0, 0, 1, p.x, p.y};
    if (p.rotation != 0) {
      const float c = std::cos(p.rotation), s = std::sin(p.rotation);
      m = {c, s, -s, c, p.x, p.y};
    }
    const std::uint32_t rgb = toRgb(p.red, p.green, p.blue);
    colors.c[0] = colors.c[1] = colors.c[2] = colors.c[3] = rgb;
    // The quad is centred on the origin, so the matrix turns it about its own middle before moving
    // it to the particle's position.
    painter.drawQuad(tex, m.then(toStage), -w / 2, -h / 2, w / 2, h / 2, colors, a);
  }
}

// Ends everything silently: the pending completion and a journey's callback are dropped without
// being raised.
void ParticleSystem::dispose() {
  autoAdvance_.disconnect();
  completePending_ = false;
  emitting_ = false;
  count_ = 0;
  travel_.reset();
  completeSignal.removeAll();
  DisplayObject::dispose();
}

}  // namespace engine
