/*
 * Holds the settings of a glow: its colour, alpha, blur radius and strength. They are baked into
 * the cached halo pictures, so set() has to call changed() to have them rebuilt.
 */
#pragma once
// A soft coloured halo drawn under each picture beneath the filter.

#include "engine/display/FragmentFilter.h"

namespace engine {

class GlowFilter : public FragmentFilter {
 public:
  GlowFilter(std::uint32_t color = 0xffff00, float alpha = 1.0f, int blur = 4, float strength = 2.0f)
      : color_(color), alpha_(alpha), blur_(blur < 0 ? 0 : blur), strength_(strength) {}

  void set(std::uint32_t color, float alpha, int blur, float strength) {
    color_ = color, alpha_ = alpha, blur_ = blur < 0 ? 0 : blur, strength_ = strength;
    changed();
  }
  std::uint32_t color() const { return color_; }
  int blur() const { return blur_; }

  void drawLeaf(Painter& painter, const Texture* texture, const Matrix& m, float x0, float y0, float x1, float y1,
                const QuadColors& colors, float alpha) override;

 private:
  std::uint32_t color_;
  float alpha_;
  int blur_;
  float strength_;
};

}  // namespace engine
