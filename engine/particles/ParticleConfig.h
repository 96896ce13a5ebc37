#pragma once
// An emitter's settings, as the particle designer's XML (.pex) writes them:
//   <particleEmitterConfig>
//     <maxParticles value="200"/> <particleLifeSpan value="1.5"/> <particleLifespanVariance value="0.5"/>
//     <speed value="120"/> <speedVariance value="20"/> <angle value="270"/> <angleVariance value="30"/>
//     <gravity x="0" y="50"/> <radialAcceleration value="0"/> <tangentialAcceleration value="0"/>
//     <startParticleSize value="32"/> <finishParticleSize value="8"/> (and their ...Variance)
//     <startColor red=".." green=".." blue=".." alpha=".."/> <finishColor .../> (and ...Variance)
//     <rotationStart value="0"/> <rotationEnd value="0"/> (degrees, and their ...Variance)
//     <duration value="-1"/> <sourcePositionVariance x="10" y="10"/>
//     <blendFuncSource value="770"/> <blendFuncDestination value="1"/> <texture name="p.png"/>
//   </particleEmitterConfig>
// Element names are matched without regard to case (designer versions differ). A missing or
// unreadable value keeps its default. Angles are degrees in display space, where y grows
// downwards: 270 points up. The emitter's position is the system's own (sourcePosition is not
// used); only the gravity emitter type exists.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct ParticleColor {
  float red = 1, green = 1, blue = 1, alpha = 1;
};

struct ParticleConfig {
  static constexpr int kMaxParticles = 10000;

  int maxParticles = 100;
  double lifespan = 1.0, lifespanVariance = 0.0;  // seconds
  float speed = 100, speedVariance = 0;           // points per second
  float angle = 270, angleVariance = 0;           // degrees
  float gravityX = 0, gravityY = 0;               // points per second squared
  float radialAcceleration = 0, radialAccelerationVariance = 0;
  float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
  float startSize = 32, startSizeVariance = 0, endSize = 32, endSizeVariance = 0;  // points across
  ParticleColor startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
  ParticleColor endColor{1, 1, 1, 0}, endColorVariance{0, 0, 0, 0};
  float rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;  // degrees
  double duration = -1;  // seconds of emission; 0 or less emits until stopped
  float emitterVarianceX = 0, emitterVarianceY = 0;
  bool additive = false;    // blend destination GL_ONE
  std::string textureName;  // as the file names it; the caller supplies the texture

  // Particles born per second: maxParticles over the lifespan, so a steady emitter stays full.
  double emissionRate() const { return lifespan > 0 ? maxParticles / lifespan : 0.0; }

  // Empty, with the reason in error, when the text is not XML.
  static std::optional<ParticleConfig> fromXml(std::string_view xml, std::string* error = nullptr);
};

}  // namespace engine
