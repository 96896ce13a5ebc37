/*
 * Checks a particle emitter from reading its XML settings to drawing on a stage. Most tests build
 * a simple configuration, step the system by hand at a fixed sixtieth of a second, and compare
 * counts, ages or positions with figures worked out from rate, lifespan and motion. Time comes
 * from the steps passed in, so results do not depend on the speed of the machine. The last test
 * hands the stepping to a driver's frames and looks at draw calls, bounds and touches.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/testing/TestDriver.h"

using namespace engine;

namespace {

// One frame at 60 a second, so step counts in the tests are seconds times 60: 30 steps are half a
// second.
constexpr double kStep = 1.0 / 60.0;

// A designer file as the tools write it, with their mixed spellings.
const char* kPex = R"(<?xml version="1.0"?>
<particleEmitterConfig>
  <texture name="qianghua.png"/>
  <sourcePosition x="300.00" y="300.00"/>
  <sourcePositionVariance x="4.00" y="6.00"/>
  <speed value="80.00"/>
  <speedVariance value="10.00"/>
  <particleLifeSpan value="0.8000"/>
  <particleLifespanVariance value="0.2000"/>
  <angle value="270.00"/>
  <angleVariance value="15.00"/>
  <gravity x="0.00" y="40.00"/>
  <radialAcceleration value="5.00"/>
  <tangentialAcceleration value="-3.00"/>
  <radialAccelVariance value="1.00"/>
  <tangentialAccelVariance value="2.00"/>
  <startColor red="1.00" green="0.50" blue="0.25" alpha="0.75"/>
  <startColorVariance red="0.00" green="0.10" blue="0.00" alpha="0.00"/>
  <finishColor red="1.00" green="0.00" blue="0.00" alpha="0.00"/>
  <finishColorVariance red="0.00" green="0.00" blue="0.00" alpha="0.00"/>
  <maxParticles value="240"/>
  <startParticleSize value="30.00"/>
  <startParticleSizeVariance value="5.00"/>
  <finishParticleSize value="8.00"/>
  <FinishParticleSizeVariance value="2.00"/>
  <duration value="0.50"/>
  <emitterType value="0"/>
  <blendFuncSource value="770"/>
  <blendFuncDestination value="1"/>
  <rotationStart value="0"/>
  <rotationEnd value="90"/>
</particleEmitterConfig>)";

// A plain emitter whose numbers are easy to follow: no variance, no motion.
ParticleConfig steady(int maxParticles, double lifespan) {
  ParticleConfig c;
  c.maxParticles = maxParticles;
  c.lifespan = lifespan;
  // Set because the default speed is not zero; particles then stay where they were born.
  c.speed = 0;
  c.startSize = c.endSize = 10;
  c.startColor = c.endColor = {1, 1, 1, 1};
  return c;
}

void run(ParticleSystem& ps, int steps) {
  for (int i = 0; i < steps; ++i) ps.advanceTime(kStep);
}

std::shared_ptr<Texture> dot() {
  // Four bytes per pixel, all 255: an opaque white square.
  std::vector<std::uint8_t> px(8 * 8 * 4, 255);
  return Texture::fromPixels(8, 8, px.data());
}

}  // namespace

TEST(ParticleConfig, ReadsADesignerFile) {
  std::string error;
  auto c = ParticleConfig::fromXml(kPex, &error);
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(c->maxParticles, 240);
  // The file writes "LifeSpan" here and "Lifespan" in the variance, and both must be found.
  EXPECT_DOUBLE_EQ(c->lifespan, 0.8);
  EXPECT_DOUBLE_EQ(c->lifespanVariance, 0.2);
  EXPECT_FLOAT_EQ(c->speed, 80);
  EXPECT_FLOAT_EQ(c->angle, 270);
  EXPECT_FLOAT_EQ(c->angleVariance, 15);
  EXPECT_FLOAT_EQ(c->gravityY, 40);
  EXPECT_FLOAT_EQ(c->radialAcceleration, 5);
  EXPECT_FLOAT_EQ(c->tangentialAccelerationVariance, 2);
  EXPECT_FLOAT_EQ(c->startSize, 30);
  EXPECT_FLOAT_EQ(c->endSizeVariance, 2);  // "FinishParticleSizeVariance" with its capital F
  EXPECT_FLOAT_EQ(c->startColor.green, 0.5f);
  EXPECT_FLOAT_EQ(c->startColor.alpha, 0.75f);
  EXPECT_FLOAT_EQ(c->endColor.alpha, 0.0f);
  EXPECT_DOUBLE_EQ(c->duration, 0.5);
  EXPECT_FLOAT_EQ(c->emitterVarianceX, 4);
  EXPECT_FLOAT_EQ(c->rotationEnd, 90);
  // Follows from the blend destination of 1; the 771 in the next test gives false.
  EXPECT_TRUE(c->additive);
  EXPECT_EQ(c->textureName, "qianghua.png");
  // 240 particles over 0.8 seconds. The lifespan variance plays no part in the rate.
  EXPECT_DOUBLE_EQ(c->emissionRate(), 300.0);
}

TEST(ParticleConfig, BadFilesAreRefusedOrKeptWithinBounds) {
  std::string error;
  // Cut off inside an attribute, so the text is not well-formed XML.
  EXPECT_FALSE(ParticleConfig::fromXml("<particleEmitterConfig><speed value=", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(ParticleConfig::fromXml("", &error));
  EXPECT_FALSE(ParticleSystem::fromXml("not xml at all", nullptr));

  auto c = ParticleConfig::fromXml(R"(<c><maxParticles value="1e12"/><particleLifeSpan value="-3"/>
      <speed value="fast"/><angle value="nan"/><blendFuncDestination value="771"/></c>)");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->maxParticles, ParticleConfig::kMaxParticles);
  // A negative lifespan is raised to zero, and the rate then has to be 0 rather than the result of
  // a division by zero.
  EXPECT_EQ(c->lifespan, 0.0);
  EXPECT_EQ(c->emissionRate(), 0.0);
  EXPECT_FLOAT_EQ(c->speed, 100);  // unreadable: the default
  // Some number parsers accept "nan", and an angle of that value would spoil every position
  // computed from it.
  EXPECT_FLOAT_EQ(c->angle, 270);
  EXPECT_FALSE(c->additive);

  // An emitter whose particles cannot live emits nothing but still ends.
  ParticleSystem ps(*c, nullptr);
  int completes = 0;
  auto conn = ps.completeSignal.add([&] { completes++; });
  // Emission lasts six steps; the 20 run below go well past its end.
  ps.start(0.1);
  run(ps, 20);
  EXPECT_EQ(ps.numParticles(), 0);
  EXPECT_EQ(completes, 1);
}

TEST(ParticleSystem, EmitsAtMaxParticlesOverLifespanPerSecond) {
  struct Case {
    int maxParticles;
    double lifespan;
    int steps;
    int expected;
  };
  const Case cases[] = {
      {120, 2.0, 30, 30},   // 60 a second: one a frame
      {100, 1.0, 30, 50},   // 100 a second over half a second
      {50, 0.5, 15, 25},    // the same rate, a quarter second
      {20, 1.0, 60, 20},    // a full second at 20 a second
  };
  for (const auto& k : cases) {
    ParticleSystem ps(steady(k.maxParticles, k.lifespan), nullptr);
    EXPECT_DOUBLE_EQ(ps.emissionRate(), k.maxParticles / k.lifespan);
    ps.start();
    run(ps, k.steps);
    // None of the runs outlasts the lifespan, so the count is simply rate times time: 100 a second
    // for 30 steps gives 50. One either way allows for a birth or death falling right on a step's
    // edge.
    EXPECT_NEAR(ps.numParticles(), k.expected, 1) << k.maxParticles << " over " << k.lifespan;
  }
}

TEST(ParticleSystem, AForeverEmitterStaysFullAndNeverPassesItsCapacity) {
  // 90 over half a second is 180 a second, or 3 births a step. The 600 steps cover 20 lifespans,
  // long after births and deaths have come into balance.
  ParticleSystem ps(steady(90, 0.5), nullptr);
  ps.start();
  int most = 0;
  for (int i = 0; i < 600; ++i) {
    ps.advanceTime(kStep);
    most = std::max(most, ps.numParticles());
  }
  EXPECT_LE(most, 90);
  EXPECT_GE(ps.numParticles(), 88);
  EXPECT_TRUE(ps.isEmitting());
  // A long hitch does not spawn more than there is room for.
  ps.advanceTime(30.0);
  // Thirty seconds at 180 a second would be 5400 births.
  EXPECT_LE(ps.numParticles(), 90);
}

TEST(ParticleSystem, ATimedEmissionEndsWhenTheLastParticleDiesAndSaysSoOnce) {
  ParticleSystem ps(steady(60, 1.0), nullptr);
  int completes = 0;
  double completedAt = -1, t = 0;
  auto conn = ps.completeSignal.add([&] { completes++, completedAt = t; });
  ps.start(0.5);
  // Goes on far past the end at about 1.5 seconds, so that a second completion would be counted.
  // The time is set before the step so the handler reads the moment at which that step ends.
  for (int i = 1; i <= 200; ++i) {
    t = i * kStep;  // the time at the end of this step
    ps.advanceTime(kStep);
    // Step 30 is the half second: emission is over, and 60 a second has produced 30 particles,
    // none yet old enough to die.
    if (i == 30) {
      EXPECT_FALSE(ps.isEmitting());
      EXPECT_EQ(ps.numParticles(), 30);
    }
    if (t < 1.45) {
      EXPECT_GT(ps.numParticles(), 0) << t;
    }
    // The small tolerance keeps step 90 in, should 90 * kStep round to just under 1.5.
    if (t >= 1.5 - 1e-9) {
      EXPECT_EQ(ps.numParticles(), 0) << t;
    }
  }
  EXPECT_TRUE(ps.isComplete());
  EXPECT_EQ(completes, 1);
  // The last birth is one interval before the end of the emission, so it dies just before
  // duration + lifespan.
  EXPECT_NEAR(completedAt, 1.5 - kStep, 1e-6);
}

TEST(ParticleSystem, LifetimesFollowTheLifespanAndItsVariance) {
  auto c = ParticleConfig::fromXml(kPex);
  ASSERT_TRUE(c);
  ParticleSystem ps(*c, nullptr);
  ps.start();
  // Half a second is less than the shortest life of 0.6, so no particle has died and the
  // short-lived ones are still in the sample. At 300 a second it holds about 150.
  run(ps, 30);
  ASSERT_GT(ps.numParticles(), 100);
  double shortest = 10, longest = 0;
  for (int i = 0; i < ps.numParticles(); ++i) {
    const Particle& p = ps.particleAt(i);
    shortest = std::min(shortest, p.lifetime);
    longest = std::max(longest, p.lifetime);
    EXPECT_LT(p.age, p.lifetime);
  }
  // 0.8 plus or minus 0.2 gives lives from 0.6 to 1.0. The tighter limits below ask for values
  // within an eighth of the range from each end.
  EXPECT_GE(shortest, 0.6);
  EXPECT_LE(longest, 1.0);
  EXPECT_LT(shortest, 0.65);  // the variance is used across its range
  EXPECT_GT(longest, 0.95);
}

TEST(ParticleSystem, StopEndsTheEmissionAndCanClearAtOnce) {
  ParticleSystem ps(steady(60, 1.0), nullptr);
  int completes = 0;
  auto conn = ps.completeSignal.add([&] { completes++; });
  ps.start();
  run(ps, 10);
  ps.stop();
  EXPECT_FALSE(ps.isEmitting());
  const int alive = ps.numParticles();
  ps.advanceTime(kStep);
  EXPECT_EQ(ps.numParticles(), alive);  // no births after the stop; none old enough to die yet
  EXPECT_EQ(completes, 0);
  ps.stop(true);
  // Checked without another step: clearing removes the particles and raises the completion inside
  // stop() itself.
  EXPECT_EQ(ps.numParticles(), 0);
  EXPECT_EQ(completes, 1);
}

TEST(ParticleSystem, SameSeedSameParticles) {
  auto c = ParticleConfig::fromXml(kPex);
  ParticleSystem a(*c, nullptr), b(*c, nullptr);
  // Seeded before start(), so that the births draw from the same sequence in both systems.
  a.setSeed(42);
  b.setSeed(42);
  a.start();
  b.start();
  run(a, 20);
  run(b, 20);
  ASSERT_EQ(a.numParticles(), b.numParticles());
  for (int i = 0; i < a.numParticles(); ++i) {
    // Compared exactly, as equal seeds and equal steps must give the same arithmetic; matching by
    // index requires the same storage order too.
    EXPECT_EQ(a.particleAt(i).x, b.particleAt(i).x);
    EXPECT_EQ(a.particleAt(i).y, b.particleAt(i).y);
  }
}

TEST(ParticleSystem, MotionFollowsSpeedAngleAndGravity) {
  // One particle per 10 seconds: the first is born early on and no second one appears during the
  // run.
  ParticleConfig c = steady(1, 10.0);
  c.speed = 60;
  c.angle = 270;  // up the screen
  c.gravityX = 30;
  ParticleSystem ps(c, nullptr);
  ps.setEmitterPosition(100, 100);
  ps.start();
  run(ps, 60);  // one second
  ASSERT_EQ(ps.numParticles(), 1);
  const Particle& p = ps.particleAt(0);
  // The y axis points down, so moving up at 60 a second leads from 100 to 40. Sideways, 30 * 1 / 2
  // adds 15. The tolerance covers motion being added up in steps.
  EXPECT_NEAR(p.y, 100 - 60, 1.5);
  EXPECT_NEAR(p.x, 100 + 0.5 * 30, 1.5);  // x = g t^2 / 2
}

TEST(ParticleSystem, RadialAndTangentialAccelerationsActAboutTheBirthPoint) {
  ParticleConfig t = steady(1, 10.0);
  t.speed = 100;
  t.angle = 0;  // to the right
  t.tangentialAcceleration = 200;
  ParticleSystem curve(t, nullptr);
  curve.start();
  run(curve, 30);
  ASSERT_EQ(curve.numParticles(), 1);
  // Without it the particle would fly straight along y = 0; the tangential push bends it.
  EXPECT_GT(std::fabs(curve.particleAt(0).y), 5.0f);

  ParticleConfig r = steady(1, 10.0);
  // Gives the particle a way to go: at its birth point itself there is no outward direction for
  // the push.
  r.speed = 10;
  r.angle = 0;
  r.radialAcceleration = 100;
  ParticleSystem radial(r, nullptr);
  radial.start();
  run(radial, 60);
  // x = v t + a t^2 / 2 along the line away from the birth point.
  EXPECT_NEAR(radial.particleAt(0).x, 10 + 50, 2.0);
  EXPECT_NEAR(radial.particleAt(0).y, 0, 0.01);
}

TEST(ParticleSystem, TravelsFromStartToEndThenArrivesOnceAndCompletes) {
  // 400 births a second over a trip of half a second make 200 along 300 units, a spacing of 1.5.
  // With speed zero, a particle's x shows where it was born.
  ParticleConfig c = steady(200, 0.5);
  ParticleSystem ps(c, nullptr);
  int arrivals = 0, completes = 0;
  auto conn = ps.completeSignal.add([&] { completes++; });
  ps.travel({0, 50}, {300, 50}, 0.5, [&] { arrivals++; });
  run(ps, 15);
  // 15 steps are half the travel time, so the emitter is halfway.
  EXPECT_NEAR(ps.emitterX(), 150, 0.5);
  EXPECT_EQ(arrivals, 0);
  run(ps, 15);
  EXPECT_EQ(arrivals, 1);
  EXPECT_FLOAT_EQ(ps.emitterX(), 300);
  EXPECT_FALSE(ps.isEmitting());
  // Births were spread along the way, not heaped where the emitter stood at each frame.
  float lo = 1e9, hi = -1e9;
  std::vector<int> buckets(10, 0);
  for (int i = 0; i < ps.numParticles(); ++i) {
    const float x = ps.particleAt(i).x;
    lo = std::min(lo, x), hi = std::max(hi, x);
    // A birth at 300 would give index 10, so the clamp puts it in the last bucket.
    buckets[std::clamp(static_cast<int>(x / 30), 0, 9)]++;
  }
  // Not nearly 0, because the earliest particles have lived half a second and may already be gone.
  EXPECT_LT(lo, 40);
  EXPECT_GT(hi, 290);
  for (int n : buckets) EXPECT_GT(n, 0);
  // 40 steps are about 0.67 seconds, longer than the lifespan of 0.5, so the last particles die
  // and completion follows.
  run(ps, 40);
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(completes, 1);
}

TEST(ParticleSystem, AnArrivalThatDropsTheSystemIsSafe) {
  auto ps = ParticleSystem::create(steady(50, 0.2), nullptr);
  std::weak_ptr<ParticleSystem> weak = ps;
  auto* raw = ps.get();
  bool arrived = false;
  // Drops the test's shared pointer in the middle of advanceTime(), which must keep the system
  // alive until the step is over.
  ps->travel({0, 0}, {10, 0}, 0.1, [&] { arrived = true, ps.reset(); });
  // Steps through raw because ps is null once the callback has run; checking arrived first stops
  // the loop before raw is used on a destroyed system.
  for (int i = 0; i < 10 && !arrived; ++i) raw->advanceTime(kStep);
  EXPECT_TRUE(arrived);
  // The system must really be gone after the step, so nothing may go on holding a reference to it.
  EXPECT_TRUE(weak.expired());
}

TEST(ParticleSystem, ManyParticlesGoOutInOneDrawCall) {
  TestDriver driver;
  ASSERT_TRUE(driver.app().ok());
  auto ps = ParticleSystem::fromXml(kPex, dot());
  ASSERT_TRUE(ps);
  ps->setPosition(384, 600);
  driver.stage()->addChild(ps);
  // From here the driver's frames move the particles, with no calls to advanceTime().
  ps->setAutoAdvance(true);
  // Overrides the file's duration of half a second, which would be over before the 40 frames are.
  ps->start(-1);
  driver.runFrames(40);
  EXPECT_GT(ps->numParticles(), 150);
  // One quad per living particle, and a single draw call for the lot.
  EXPECT_EQ(driver.stats().quads, ps->numParticles());
  EXPECT_EQ(driver.stats().drawCalls, 1);
  EXPECT_EQ(ps->blendMode(), BlendMode::Add);
  // Particles rise from the emitter: the bounds sit around and mostly above it.
  const Rectangle b = ps->getBounds(driver.stage().get());
  EXPECT_LT(b.y, 600);
  EXPECT_GT(b.bottom(), 600);
  // Effects take no touches.
  EXPECT_EQ(driver.stage()->hitTest({384, 590}), driver.stage().get());
  ps->setAutoAdvance(false);
  const int before = ps->numParticles();
  const double firstX = ps->particleAt(0).x;
  driver.runFrames(3);
  // Without auto advance, frames go on but the particles stand still: neither their number nor the
  // first one's position changes.
  EXPECT_EQ(ps->numParticles(), before);
  EXPECT_EQ(ps->particleAt(0).x, firstX);
}
