#pragma once
// A texture as display objects use it: a region of a root texture, an optional frame (the trimmed
// picture's full size and offset, as atlases describe it) and a scale.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display/Geometry.h"
#include "engine/display/TextureData.h"

namespace engine {

class Texture {
 public:
  static std::shared_ptr<Texture> fromData(std::shared_ptr<TextureData> data, float scale = 1.0f);
  static std::shared_ptr<Texture> fromBytes(std::string_view bytes, float scale = 1.0f);
  static std::shared_ptr<Texture> fromPixels(int width, int height, const std::uint8_t* rgba, float scale = 1.0f);
  // A part of another texture. The region is in the parent's points; the frame, when given, is
  // relative to the region (frame.x and frame.y are usually zero or negative).
  static std::shared_ptr<Texture> fromTexture(const std::shared_ptr<Texture>& parent, const Rectangle& region,
                                              std::optional<Rectangle> frame = std::nullopt);

  // Size in points: the frame's size when there is a frame.
  float width() const { return width_; }
  float height() const { return height_; }
  // Where the picture lies within the frame, in points, for a quad of the texture's own size.
  const Rectangle& pictureRect() const { return picture_; }
  float nativeWidth() const { return region_.width; }
  float nativeHeight() const { return region_.height; }
  float scale() const { return scale_; }
  // Region in root pixels.
  const Rectangle& region() const { return region_; }
  const std::optional<Rectangle>& frame() const { return frame_; }
  const std::shared_ptr<TextureData>& root() const { return root_; }
  // Drawn as the same quad of the same root: only the texture coordinates differ.
  bool sameShape(const Texture& o) const {
    return root_ == o.root_ && width_ == o.width_ && height_ == o.height_ && picture_ == o.picture_;
  }
  // Texture coordinates of the region within the root.
  float u0() const { return u0_; }
  float v0() const { return v0_; }
  float u1() const { return u1_; }
  float v1() const { return v1_; }

 private:
  Texture(std::shared_ptr<TextureData> root, Rectangle region, std::optional<Rectangle> frame, float scale)
      : root_(std::move(root)), region_(region), frame_(frame), scale_(scale) {
    const float w = static_cast<float>(root_->width()), h = static_cast<float>(root_->height());
    u0_ = region_.x / w, v0_ = region_.y / h, u1_ = region_.right() / w, v1_ = region_.bottom() / h;
    width_ = frame_ ? frame_->width : region_.width / scale_;
    height_ = frame_ ? frame_->height : region_.height / scale_;
    picture_ = {frame_ ? -frame_->x : 0, frame_ ? -frame_->y : 0, region_.width / scale_, region_.height / scale_};
  }
  std::shared_ptr<TextureData> root_;
  Rectangle region_;  // pixels of the root
  std::optional<Rectangle> frame_;  // points
  float scale_;
  float u0_ = 0, v0_ = 0, u1_ = 1, v1_ = 1;  // fixed once made; read for every quad drawn
  float width_ = 0, height_ = 0;
  Rectangle picture_;
};

}  // namespace engine
