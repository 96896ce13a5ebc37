/*
 * Places a texture's picture inside the quad and tests hits against its pixels. Rendering and
 * pixel hit tests both take their rectangle from drawRect(), so what is seen and what is hit
 * agree.
 */
#include "engine/display/Image.h"

namespace engine {

// The Quad base is initialised first, so the sizes are read before the pointer is moved away.
Image::Image(std::shared_ptr<Texture> texture)
    : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0), texture_(std::move(texture)) {}

void Image::readjustSize() {
  if (const Texture* t = drawn_) setQuadSize(t->width(), t->height());
}

Rectangle Image::drawRect() const {
  const Texture* t = drawn_;
  // setTexture() and showKeptTexture() reset rectFor_, which forces a new computation here.
  if (rectFor_ != t || rectW_ != quadWidth() || rectH_ != quadHeight()) {
    const Rectangle r = computeDrawRect(t);
    rect_ = r;
    rectFor_ = t;
    rectW_ = quadWidth();
    rectH_ = quadHeight();
    return r;
  }
  return rect_;
}

Rectangle Image::computeDrawRect(const Texture* t) const {
  if (!t) return {0, 0, quadWidth(), quadHeight()};
  // The texture's picture may be trimmed: place it inside the frame, scaled to the quad's size.
  const float tw = t->width(), th = t->height();
  if (tw <= 0 || th <= 0) return {0, 0, 0, 0};
  const Rectangle& p = t->pictureRect();
  // A clip's frames are drawn at their own size: nothing to scale.
  if (quadWidth() == tw && quadHeight() == th) return p;
  // A 100 x 50 frame with its picture at {10, 5, 80, 40}, shown at 200 x 100, draws at {20, 10,
  // 160, 80}.
  const float sx = quadWidth() / tw, sy = quadHeight() / th;
  return {p.x * sx, p.y * sy, p.width * sx, p.height * sy};
}

void Image::render(Painter& painter, const Matrix& toStage, float alpha) {
  const Rectangle r = drawRect();
  painter.drawQuad(drawn_, toStage, r.x, r.y, r.right(), r.bottom(), colors(), alpha);
}

DisplayObject* Image::hitTest(Point local) {
  DisplayObject* hit = Quad::hitTest(local);
  const Texture* t = drawn_;
  if (!hit || !pixelHitTest_ || !t) return hit;
  Rectangle r = drawRect();
  // This also rejects a rectangle without width or height, so the divisions below never meet a
  // zero.
  if (!r.contains(local.x, local.y)) return nullptr;
  const auto& reg = t->region();
  int px = static_cast<int>(reg.x + (local.x - r.x) / r.width * reg.width);
  int py = static_cast<int>(reg.y + (local.y - r.y) / r.height * reg.height);
  return (t->root()->pixel(px, py) & 0xff) > 0 ? hit : nullptr;
}

}  // namespace engine
