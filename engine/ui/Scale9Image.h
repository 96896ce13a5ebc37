#pragma once
// A picture stretched by a nine-slice grid: the corners keep their size, the edges stretch along
// their length and the centre both ways. The grid is the centre rectangle in the texture's points.
// The nine parts are sub-textures of one texture, so they go out in one draw call. Smaller than its
// corners, the picture shrinks the corners in proportion.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/display/DisplayObject.h"
#include "engine/display/Painter.h"
#include "engine/display/Texture.h"

namespace engine {

class Scale9Image : public DisplayObject {
 public:
  Scale9Image(std::shared_ptr<Texture> texture, const Rectangle& grid);
  static std::shared_ptr<Scale9Image> create(std::shared_ptr<Texture> texture, const Rectangle& grid) {
    return std::make_shared<Scale9Image>(std::move(texture), grid);
  }
  // The grid used when none is given: the middle third of the texture each way.
  static Rectangle defaultGrid(const Texture& texture);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const Rectangle& grid() const { return grid_; }
  // Keeps the size (a first texture brings its own).
  void setTexture(std::shared_ptr<Texture> texture, const Rectangle& grid);
  void setGrid(const Rectangle& grid);

  // The size in own space; setting width or height resizes (the scale stays).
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
  Rectangle grid_;
  std::array<std::shared_ptr<Texture>, 9> parts_;
  float width_ = 0, height_ = 0;
  QuadColors colors_;
};

using Scale9ImagePtr = std::shared_ptr<Scale9Image>;

}  // namespace engine
