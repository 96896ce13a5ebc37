/*
 * Turns values into a polygon and uses it as a mask over a colour panel. The constructor measures
 * the mask area, has drawMask() compute the corners with getPoint() and paint them into a picture,
 * and only then joins the two panels. The measuring must come first, because each corner depends
 * on width_, height_ and radius_.
 */
#include "application/view/ui/components/card/PropertyViewClass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "application/view/ui/components/card/CardFaceParts.h"
#include "engine/display/Image.h"
#include "engine/display/Texture.h"

namespace dorvane {

namespace {

// Even-odd scanline fill of a closed polygon into RGBA pixels, white and opaque.
void fillPolygon(std::vector<std::uint8_t>& rgba, int w, int h, const std::vector<engine::Point>& poly) {
  if (poly.size() < 3) return;
  std::vector<float> xs;
  for (int y = 0; y < h; ++y) {
    const float sy = static_cast<float>(y) + 0.5f;
    xs.clear();
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const engine::Point& a = poly[i];
      const engine::Point& b = poly[(i + 1) % poly.size()];
      // Each edge includes its upper end but not its lower one, so a corner between two edges is
      // not counted twice as the outline passes through it. Level edges never match, which keeps
      // the division from meeting zero.
      if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      // Only pixels whose centres lie in the span are filled: crossings at 2.3 and 5.6 give pixels
      // 2 to 5. The clamps cut off parts outside the picture.
      const int from = std::max(0, static_cast<int>(std::ceil(xs[i] - 0.5f)));
      const int to = std::min(w - 1, static_cast<int>(std::floor(xs[i + 1] - 0.5f)));
      for (int x = from; x <= to; ++x) {
        std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
        p[0] = p[1] = p[2] = p[3] = 255;
      }
    }
  }
}

}  // namespace

PropertyViewClass::PropertyViewClass(const TPanelPtr& panel, std::vector<double> values, std::vector<double> angles)
    : values_(std::move(values)), angles_(std::move(angles)) {
  if (!panel) return;
  maskPanel_ = panel->sonDisplayAs<TPanel>("mask_panel");
  colorPanel_ = panel->sonDisplayAs<TPanel>("color_panel");
  if (!maskPanel_) return;
  width_ = CardFaceParts::layoutWidth(*maskPanel_);
  height_ = CardFaceParts::layoutHeight(*maskPanel_);
  radius_ = height_ / 2;
  drawMask();
  if (colorPanel_) {
    masked_ = std::make_unique<MaskedSprite>(panel, colorPanel_, maskPanel_);
    // spoke_ is set by drawMask(), so this must follow it.
    colorPanel_->setVisible(spoke_);
  }
  maskPanel_->setVisible(false);
}

std::optional<engine::Point> PropertyViewClass::getPoint(double value, double angle) const {
  if (value <= 0 || radius_ <= 0) return std::nullopt;
  // In an area 120 high the radius is 60, so a value of 3 gives length 60; at 60 degrees that lies
  // about 52 right of the centre and 30 above it.
  const double length = radius_ / 3.0 * value;
  const double rad = angle * std::numbers::pi / 180.0;
  // Turned clockwise from straight up, in a space whose y grows downwards.
  return engine::Point{static_cast<float>(width_ / 2 + length * std::sin(rad)),
                       static_cast<float>(height_ / 2 - length * std::cos(rad))};
}

void PropertyViewClass::drawMask() {
  const int w = std::max(1, static_cast<int>(std::ceil(width_)));
  const int h = std::max(1, static_cast<int>(std::ceil(height_)));
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 0);
  // With fewer values than angles no corner is computed and the mask stays fully transparent;
  // surplus values are ignored.
  if (!angles_.empty() && values_.size() >= angles_.size()) {
    for (std::size_t i = 0; i < angles_.size(); ++i) {
      auto p = getPoint(values_[i], angles_[i]);
      spoke_ = spoke_ || p.has_value();
      // A value without a spoke puts its corner at the centre, so the polygon keeps one corner per
      // axis.
      points_.push_back(p.value_or(engine::Point{width_ / 2, height_ / 2}));
    }
    if (spoke_) fillPolygon(rgba, w, h, points_);
    else points_.clear();
  }
  auto picture = engine::Image::create(engine::Texture::fromPixels(w, h, rgba.data()));
  picture->setName("chart_mask");
  maskPanel_->addChild(picture);
}

}  // namespace dorvane
