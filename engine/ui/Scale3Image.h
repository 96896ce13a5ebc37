#pragma once
// A picture stretched by three bands along one direction: the first band (left or top) and the
// last keep their length, the middle one stretches. Across the direction the picture scales, and
// the end bands scale with it so they keep their shape. The three parts are sub-textures of one
// texture and go out in one draw call.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/display/DisplayObject.h"
#include "engine/display/Painter.h"
#include "engine/display/Texture.h"

namespace engine {

enum class SliceDirection { Horizontal, Vertical };

class Scale3Image : public DisplayObject {
 public:
  // firstRegion and secondRegion: lengths of the first and the middle band in the texture's points;
  // the last band is the rest of the texture.
  Scale3Image(std::shared_ptr<Texture> texture, float firstRegion, float secondRegion,
              SliceDirection direction = SliceDirection::Horizontal);
  static std::shared_ptr<Scale3Image> create(std::shared_ptr<Texture> texture, float firstRegion, float secondRegion,
                                             SliceDirection direction = SliceDirection::Horizontal) {
    return std::make_shared<Scale3Image>(std::move(texture), firstRegion, secondRegion, direction);
  }

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void setTexture(std::shared_ptr<Texture> texture);
  // New bands over the same texture.
  void setSlices(float firstRegion, float secondRegion, SliceDirection direction = SliceDirection::Horizontal);
  float firstRegion() const { return first_; }
  float secondRegion() const { return second_; }
  SliceDirection direction() const { return direction_; }

  float boxWidth() const { return width_; }
  float boxHeight() const { return height_; }
  void setWidth(float w) override;
  void setHeight(float h) override;
  void setSize(float w, float h);

  std::uint32_t color() const { return colors_.c[0]; }
  void setColor(std::uint32_t c);

  Rectangle getBounds(const DisplayObject* targetSpace) const override;
  void render(Painter& painter, const Matrix& toStage, float alpha) override;
  bool retainable() const override { return true; }

 private:
  void slice();
  std::shared_ptr<Texture> texture_;
  float first_ = 0, second_ = 0;
  SliceDirection direction_ = SliceDirection::Horizontal;
  std::array<std::shared_ptr<Texture>, 3> parts_;
  std::array<float, 3> lengths_{};
  float width_ = 0, height_ = 0;
  QuadColors colors_;
};

using Scale3ImagePtr = std::shared_ptr<Scale3Image>;

}  // namespace engine
