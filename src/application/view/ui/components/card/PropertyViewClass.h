#pragma once
// One six-spoke property chart: the values, one per axis angle, give the corners of a white
// polygon that masks the colour panel, so that the colour shows only inside the polygon. A value
// of 3 reaches the rim.

#include <memory>
#include <optional>
#include <vector>

#include "engine/display/Geometry.h"
#include "system/utils/tcontrol/MaskedSprite.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class PropertyViewClass {
 public:
  // panel holds "mask_panel" and "color_panel"; angles in degrees, clockwise from straight up.
  PropertyViewClass(const TPanelPtr& panel, std::vector<double> values, std::vector<double> angles);

  // The outer end of the value's spoke in the mask area, or nothing for a value of 0 or less or
  // an area without height.
  std::optional<engine::Point> getPoint(double value, double angle) const;
  // The polygon's corners as drawn, in the mask area; empty when no value gave a spoke.
  const std::vector<engine::Point>& points() const { return points_; }
  bool colourShown() const { return spoke_; }
  // The chart ends with its panel.
  void delPanel() {}

 private:
  void drawMask();

  TPanelPtr maskPanel_;
  TPanelPtr colorPanel_;
  std::vector<double> values_;
  std::vector<double> angles_;
  float width_ = 0, height_ = 0, radius_ = 0;
  std::vector<engine::Point> points_;
  bool spoke_ = false;
  std::unique_ptr<MaskedSprite> masked_;
};

}  // namespace dorvane
