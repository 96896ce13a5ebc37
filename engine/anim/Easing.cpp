/*
 * Computes eased progress as functions of t alone, with no state. The curves run from 0 to 1, the
 * elastic ones missing one end by a hair, and those in two halves switch formula at 0.5, where
 * both halves give 0.5.
 */
#include "engine/anim/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::Easing {

namespace {
constexpr double kBack = 1.70158;
constexpr double kElasticPeriod = 0.3;
}  // namespace

double linear(double t) { return t; }
double quadIn(double t) { return t * t; }
double quadOut(double t) { return t * (2.0 - t); }
double quadInOut(double t) { return t < 0.5 ? 2.0 * t * t : -1.0 + (4.0 - 2.0 * t) * t; }

double cubicIn(double t) { return t * t * t; }
double cubicOut(double t) {
  const double u = t - 1.0;
  return u * u * u + 1.0;
}
double cubicInOut(double t) {
  if (t < 0.5) return 4.0 * t * t * t;
  const double u = 2.0 * t - 2.0;
  return 0.5 * u * u * u + 1.0;
}

double sineIn(double t) { return 1.0 - std::cos(t * std::numbers::pi / 2.0); }
double sineOut(double t) { return std::sin(t * std::numbers::pi / 2.0); }
double sineInOut(double t) { return -0.5 * (std::cos(std::numbers::pi * t) - 1.0); }

// The root needs t within -1..1; a t past 1 gives NaN.
double circIn(double t) { return 1.0 - std::sqrt(1.0 - t * t); }
double circOut(double t) {
  const double u = t - 1.0;
  return std::sqrt(1.0 - u * u);
}
double circInOut(double t) {
  if (t < 0.5) return 0.5 * (1.0 - std::sqrt(1.0 - 4.0 * t * t));
  const double u = 2.0 * t - 2.0;
  return 0.5 * (std::sqrt(1.0 - u * u) + 1.0);
}

// Negative until t reaches about 0.63: at 0.5 it is 0.25 * (1.35 - 1.70), about -0.09.
double backIn(double t) { return t * t * ((kBack + 1.0) * t - kBack); }
double backOut(double t) {
  const double u = t - 1.0;
  return u * u * ((kBack + 1.0) * u + kBack) + 1.0;
}
double backInOut(double t) {
  const double s = kBack * 1.525;
  if (t < 0.5) {
    const double u = 2.0 * t;
    return 0.5 * u * u * ((s + 1.0) * u - s);
  }
  const double u = 2.0 * t - 2.0;
  return 0.5 * (u * u * ((s + 1.0) * u + s) + 2.0);
}

double elasticIn(double t) {
  const double u = t - 1.0;
  // The quarter-period shift makes the sine -1 at t = 1, so the result there is 1; at t = 0 it is
  // about -0.0005.
  return -std::pow(2.0, 10.0 * u) * std::sin((u - kElasticPeriod / 4.0) * 2.0 * std::numbers::pi / kElasticPeriod);
}
double elasticOut(double t) {
  return std::pow(2.0, -10.0 * t) * std::sin((t - kElasticPeriod / 4.0) * 2.0 * std::numbers::pi / kElasticPeriod) +
         1.0;
}

double bounceOut(double t) {
  constexpr double k = 7.5625;
  // The later pieces are the same parabola moved to low points of 0.75, 0.9375 and 0.984375;
  // neighbours meet at 1.
  if (t < 1.0 / 2.75) return k * t * t;
  if (t < 2.0 / 2.75) {
    t -= 1.5 / 2.75;
    return k * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return k * t * t + 0.9375;
  }
  t -= 2.625 / 2.75;
  return k * t * t + 0.984375;
}
double bounceIn(double t) { return 1.0 - bounceOut(1.0 - t); }

}  // namespace engine::Easing
