/*
 * Cuts a texture into three bands when the texture or the band lengths change, and draws them
 * stretched to the box in render. slice caches the sub-textures and their lengths, so resizing or
 * tinting needs no new cut, just markChanged. The constructor takes the box size from its texture;
 * a texture set later leaves the box alone.
 */
#include "engine/ui/Scale3Image.h"

#include <algorithm>

namespace engine {

Scale3Image::Scale3Image(std::shared_ptr<Texture> texture, float firstRegion, float secondRegion,
                         SliceDirection direction)
    : texture_(std::move(texture)), first_(firstRegion), second_(secondRegion), direction_(direction) {
  width_ = texture_ ? texture_->width() : 0;
  height_ = texture_ ? texture_->height() : 0;
  slice();
}

void Scale3Image::setTexture(std::shared_ptr<Texture> texture) {
  texture_ = std::move(texture);
  slice();
}

void Scale3Image::setSlices(float firstRegion, float secondRegion, SliceDirection direction) {
  first_ = firstRegion;
  second_ = secondRegion;
  direction_ = direction;
  slice();
}

void Scale3Image::slice() {
  markChanged();
  parts_ = {};
  lengths_ = {};
  if (!texture_) return;
  const bool across = direction_ == SliceDirection::Horizontal;
  const float total = across ? texture_->width() : texture_->height();
  const float cross = across ? texture_->height() : texture_->width();
  const float a = std::clamp(first_, 0.0f, total);
  // Each band gets at most what the ones before it leave: 20 and 50 on a texture 60 long give 20,
  // 40 and 0. The lengths are never negative and add up to the whole.
  const float b = std::clamp(second_, 0.0f, total - a);
  lengths_ = {a, b, total - a - b};
  float at = 0;
  for (int i = 0; i < 3; ++i) {
    const Rectangle region = across ? Rectangle{at, 0, lengths_[i], cross} : Rectangle{0, at, cross, lengths_[i]};
    // An empty band gets no sub-texture, and render skips it by that null.
    if (region.width > 0 && region.height > 0) parts_[i] = Texture::fromTexture(texture_, region);
    at += lengths_[i];
  }
}

void Scale3Image::setWidth(float w) {
  width_ = std::max(0.0f, w);
  markChanged();
}
void Scale3Image::setHeight(float h) {
  height_ = std::max(0.0f, h);
  markChanged();
}
void Scale3Image::setSize(float w, float h) {
  setWidth(w);
  setHeight(h);
}

void Scale3Image::setColor(std::uint32_t c) {
  colors_.c[0] = colors_.c[1] = colors_.c[2] = colors_.c[3] = c;
  markChanged();
}

Rectangle Scale3Image::getBounds(const DisplayObject* targetSpace) const {
  return getTransformationMatrix(targetSpace).transformRect({0, 0, width_, height_});
}

void Scale3Image::render(Painter& painter, const Matrix& toStage, float alpha) {
  if (!texture_ || width_ <= 0 || height_ <= 0) return;
  const bool across = direction_ == SliceDirection::Horizontal;
  const float cross = across ? texture_->height() : texture_->width();
  const float length = across ? width_ : height_;
  const float thick = across ? height_ : width_;
  // The ends scale with the thickness so they keep their shape.
  const float k = cross > 0 ? thick / cross : 1.0f;
  float ends[2] = {lengths_[0] * k, lengths_[2] * k};
  float middle = length - ends[0] - ends[1];
  // With horizontal slices, a 30 by 10 texture in equal bands drawn 100 by 20 has k = 2, so ends
  // of 20 and a middle of 60. Drawn 30 by 20, the ends would need 40; they shrink by 0.75 to 15
  // each and leave no middle.
  if (middle < 0) {
    const float shrink = (ends[0] + ends[1]) > 0 ? length / (ends[0] + ends[1]) : 0;
    ends[0] *= shrink;
    ends[1] *= shrink;
    middle = 0;
  }
  const float sizes[3] = {ends[0], middle, ends[1]};
  float at = 0;
  for (int i = 0; i < 3; ++i) {
    if (parts_[i] && sizes[i] > 0) {
      if (across)
        painter.drawQuad(parts_[i].get(), toStage, at, 0, at + sizes[i], height_, colors_, alpha);
      else
        painter.drawQuad(parts_[i].get(), toStage, 0, at, width_, at + sizes[i], colors_, alpha);
    }
    at += sizes[i];
  }
}

}  // namespace engine
