#include "engine/display/Image.h"

namespace engine {

Image::Image(std::shared_ptr<Texture> texture)
    : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0), texture_(std::move(texture)) {}

void Image::readjustSize() {
  if (texture_) setQuadSize(texture_->width(), texture_->height());
}

Rectangle Image::drawRect() const {
  if (rectFor_ != texture_.get() || rectW_ != quadWidth() || rectH_ != quadHeight()) {
    rect_ = computeDrawRect();
    rectFor_ = texture_.get();
    rectW_ = quadWidth();
    rectH_ = quadHeight();
  }
  return rect_;
}

Rectangle Image::computeDrawRect() const {
  if (!texture_) return {0, 0, quadWidth(), quadHeight()};
  // The texture's picture may be trimmed: place it inside the frame, scaled to the quad's size.
  const float tw = texture_->width(), th = texture_->height();
  if (tw <= 0 || th <= 0) return {0, 0, 0, 0};
  const float sx = quadWidth() / tw, sy = quadHeight() / th;
  const auto& f = texture_->frame();
  const float scale = texture_->scale();
  const float rw = texture_->nativeWidth() / scale, rh = texture_->nativeHeight() / scale;
  const float ox = f ? -f->x : 0, oy = f ? -f->y : 0;
  return {ox * sx, oy * sy, rw * sx, rh * sy};
}

void Image::render(Painter& painter, const Matrix& toStage, float alpha) {
  const Rectangle r = drawRect();
  painter.drawQuad(texture_.get(), toStage, r.x, r.y, r.right(), r.bottom(), colors(), alpha);
}

DisplayObject* Image::hitTest(Point local) {
  DisplayObject* hit = Quad::hitTest(local);
  if (!hit || !pixelHitTest_ || !texture_) return hit;
  Rectangle r = drawRect();
  if (!r.contains(local.x, local.y)) return nullptr;
  const auto& reg = texture_->region();
  int px = static_cast<int>(reg.x + (local.x - r.x) / r.width * reg.width);
  int py = static_cast<int>(reg.y + (local.y - r.y) / r.height * reg.height);
  return (texture_->root()->pixel(px, py) & 0xff) > 0 ? hit : nullptr;
}

}  // namespace engine
