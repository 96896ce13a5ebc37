/*
 * Cuts a texture into nine parts around a grid rectangle and draws them as three rows of three.
 * setTexture and setGrid both end in slice, which clamps the grid and caches the parts; render
 * sizes its bands from that same clamped grid, so grid_ and parts_ must change together. Resizing
 * and tinting leave the cut as it is.
 */
#include "engine/ui/Scale9Image.h"

#include <algorithm>

namespace engine {

namespace {

// Sizes of the three bands of one axis for a target length: the ends keep theirs, shrunk in
// proportion when the length cannot hold them.
std::array<float, 3> bands(float first, float last, float length) {
  // Ends of 10 and 30 in a length of 20 give k = 0.5, so 5, 0 and 15; in a length of 100 they stay
  // and the middle takes 60.
  const float ends = first + last;
  if (length <= 0) return {0, 0, 0};
  if (ends >= length) {
    const float k = ends > 0 ? length / ends : 0;
    return {first * k, 0, last * k};
  }
  return {first, length - ends, last};
}

}  // namespace

Scale9Image::Scale9Image(std::shared_ptr<Texture> texture, const Rectangle& grid) {
  setTexture(std::move(texture), grid);
}

Rectangle Scale9Image::defaultGrid(const Texture& t) {
  return {t.width() / 3, t.height() / 3, t.width() / 3, t.height() / 3};
}

void Scale9Image::setTexture(std::shared_ptr<Texture> texture, const Rectangle& grid) {
  texture_ = std::move(texture);
  // A new picture keeps the size given so far; the first one brings its own.
  if (texture_ && width_ <= 0 && height_ <= 0) {
    width_ = texture_->width();
    height_ = texture_->height();
  }
  grid_ = grid;
  slice();
}

void Scale9Image::setGrid(const Rectangle& grid) {
  grid_ = grid;
  slice();
}

void Scale9Image::slice() {
  markChanged();
  parts_ = {};
  if (!texture_) return;
  const float tw = texture_->width(), th = texture_->height();
  // A grid outside the texture is pulled inside it.
  const float l = std::clamp(grid_.x, 0.0f, tw), t = std::clamp(grid_.y, 0.0f, th);
  // Bounding the right edge by l and the bottom by t keeps the centre from getting a negative
  // size. A grid at x = -5 and 20 wide becomes x = 0 and 15 wide.
  const float r = std::clamp(grid_.right(), l, tw), b = std::clamp(grid_.bottom(), t, th);
  grid_ = {l, t, r - l, b - t};
  const float xs[4] = {0, l, r, tw}, ys[4] = {0, t, b, th};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const Rectangle region{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      // Parts are stored row by row, as render indexes them; an empty one stays null and is
      // skipped there.
      if (region.width > 0 && region.height > 0) parts_[row * 3 + col] = Texture::fromTexture(texture_, region);
    }
}

void Scale9Image::setWidth(float w) {
  width_ = std::max(0.0f, w);
  markChanged();
}
void Scale9Image::setHeight(float h) {
  height_ = std::max(0.0f, h);
  markChanged();
}
void Scale9Image::setSize(float w, float h) {
  setWidth(w);
  setHeight(h);
}

void Scale9Image::setColor(std::uint32_t c) {
  colors_.c[0] = colors_.c[1] = colors_.c[2] = colors_.c[3] = c;
  markChanged();
}

Rectangle Scale9Image::getBounds(const DisplayObject* targetSpace) const {
  return getTransformationMatrix(targetSpace).transformRect({0, 0, width_, height_});
}

void Scale9Image::render(Painter& painter, const Matrix& toStage, float alpha) {
  if (!texture_ || width_ <= 0 || height_ <= 0) return;
  const float tw = texture_->width(), th = texture_->height();
  // The last band is what lies beyond the grid; slice keeps the grid inside the texture, so it
  // cannot be negative.
  const auto cw = bands(grid_.x, tw - grid_.right(), width_);
  const auto rh = bands(grid_.y, th - grid_.bottom(), height_);
  float y = 0;
  for (int row = 0; row < 3; ++row) {
    float x = 0;
    for (int col = 0; col < 3; ++col) {
      const auto& part = parts_[row * 3 + col];
      if (part && cw[col] > 0 && rh[row] > 0)
        painter.drawQuad(part.get(), toStage, x, y, x + cw[col], y + rh[row], colors_, alpha);
      x += cw[col];
    }
    y += rh[row];
  }
}

}  // namespace engine
