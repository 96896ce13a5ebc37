/*
 * Checks the easing curves both as plain functions and through tweens that use them. A table of
 * named curves feeds one loop, which probes the ends of each curve and then plays it on a fresh
 * juggler for sixty frames. A second test pins exact values and the shapes that leave the range 0
 * to 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Easing.h"
#include "engine/anim/Juggler.h"
#include "tests/engine/anim/AnimTestSupport.h"

using engine::Ease;
namespace E = engine::Easing;

namespace {
struct Curve {
  std::string name;
  Ease ease;
};
std::vector<Curve> curves() {
  return {{"linear", E::linear},         {"quadIn", E::quadIn},       {"quadOut", E::quadOut},
          {"quadInOut", E::quadInOut},   {"cubicIn", E::cubicIn},     {"cubicOut", E::cubicOut},
          {"cubicInOut", E::cubicInOut}, {"sineIn", E::sineIn},       {"sineOut", E::sineOut},
          {"sineInOut", E::sineInOut},   {"circIn", E::circIn},       {"circOut", E::circOut},
          {"circInOut", E::circInOut},   {"backIn", E::backIn},       {"backOut", E::backOut},
          {"backInOut", E::backInOut},   {"elasticIn", E::elasticIn}, {"elasticOut", E::elasticOut},
          {"bounceIn", E::bounceIn},     {"bounceOut", E::bounceOut}};
}
}  // namespace

TEST(Easing, EveryCurveRunsFromNearZeroToNearOneAndTweensLandExactlyOnTheirEnd) {
  for (const auto& c : curves()) {
    // The probes lie just inside the ends, where a steep curve has already moved: circOut(1e-9) is
    // about 0.00004, hence the tolerance.
    EXPECT_NEAR(c.ease(1e-9), 0.0, 1e-3) << c.name;
    EXPECT_NEAR(c.ease(1.0 - 1e-9), 1.0, 1e-3) << c.name;
    engine::Juggler j;
    float x = 0;
    j.tween(&x, 1.0, {{animtest::field(x, "x"), 100.0f}}, {.ease = c.ease});
    animtest::run(j, 30);
    EXPECT_NEAR(x, 100.0 * c.ease(0.5), 1e-3) << c.name;
    animtest::run(j, 30);
    // Compared exactly: the last frame must store the end value itself, not a rounded product of
    // the curve.
    EXPECT_EQ(x, 100.0f) << c.name;
  }
}

TEST(Easing, CurvesHaveTheirShapes) {
  EXPECT_DOUBLE_EQ(E::quadIn(0.5), 0.25);
  EXPECT_DOUBLE_EQ(E::quadOut(0.5), 0.75);
  EXPECT_DOUBLE_EQ(E::quadInOut(0.25), 0.125);
  // The second half mirrors the first: 1 - quadInOut(0.25) = 1 - 0.125 = 0.875.
  EXPECT_DOUBLE_EQ(E::quadInOut(0.75), 0.875);
  EXPECT_DOUBLE_EQ(E::circOut(0.5), std::sqrt(0.75));
  EXPECT_DOUBLE_EQ(E::bounceOut(0.5), 0.765625);
  EXPECT_LT(E::backIn(0.2), 0.0) << "draws back first";
  EXPECT_GT(E::backOut(0.8), 1.0) << "overshoots, then settles";
  EXPECT_GT(E::elasticOut(0.2), 1.0);
  for (double t = 0.05; t < 1.0; t += 0.05) EXPECT_LE(E::bounceOut(t), 1.0 + 1e-12) << t;
}
