#pragma once
// A coloured rectangle, with one colour or one per corner.

#include <cstdint>

#include "engine/display/DisplayObject.h"
#include "engine/display/Painter.h"

namespace engine {

class Texture;

class Quad : public DisplayObject {
 public:
  Quad(float width = 32, float height = 32, std::uint32_t color = 0xffffff);
  static std::shared_ptr<Quad> create(float w, float h, std::uint32_t color = 0xffffff) {
    return std::make_shared<Quad>(w, h, color);
  }

  std::uint32_t color() const { return colors_.c[0]; }
  void setColor(std::uint32_t c) {
    colors_.c[0] = colors_.c[1] = colors_.c[2] = colors_.c[3] = c;
    markChanged();
  }
  // Corners: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
  std::uint32_t vertexColor(int corner) const { return colors_.c[corner & 3]; }
  void setVertexColor(int corner, std::uint32_t c) {
    colors_.c[corner & 3] = c;
    markChanged();
  }
  const QuadColors& colors() const { return colors_; }
  // Size of the quad in its own space (before scaling).
  float quadWidth() const { return w_; }
  float quadHeight() const { return h_; }
  void setQuadSize(float w, float h) {
    w_ = w, h_ = h;
    markChanged();
  }

  Rectangle getBounds(const DisplayObject* targetSpace) const override;
  void render(Painter& painter, const Matrix& toStage, float alpha) override;
  bool retainable() const override { return true; }

 protected:
  // The drawn rectangle in own space (images with a trimmed frame draw inside their size).
  virtual Rectangle drawRect() const { return {0, 0, w_, h_}; }
  virtual const Texture* drawTexture() const { return nullptr; }

 private:
  float w_, h_;
  QuadColors colors_;
};

}  // namespace engine
