#pragma once
// One live particle, in the particle system's own space. Rotation is in radians, colours from 0
// to 1; the deltas are per second.

namespace engine {

struct Particle {
  float x = 0, y = 0;
  float startX = 0, startY = 0;  // where it was born: radial and tangential accelerations are about it
  float velocityX = 0, velocityY = 0;
  float radialAcceleration = 0, tangentialAcceleration = 0;
  float size = 0, sizeDelta = 0;
  float red = 1, green = 1, blue = 1, alpha = 1;
  float redDelta = 0, greenDelta = 0, blueDelta = 0, alphaDelta = 0;
  float rotation = 0, rotationDelta = 0;
  double age = 0, lifetime = 0;
};

}  // namespace engine
