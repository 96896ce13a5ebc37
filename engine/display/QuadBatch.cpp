#include "engine/display/QuadBatch.h"

#include "engine/display/Image.h"

namespace engine {

void QuadBatch::addQuad(const Quad& q, float alpha) { addQuad(q, q.transformationMatrix(), alpha); }

void QuadBatch::addImage(const Image& img, float alpha) { addQuad(img, img.transformationMatrix(), alpha); }

void QuadBatch::addQuad(const Quad& q, const Matrix& m, float alpha) {
  // Same rectangle the quad itself would draw, including an image's trimmed frame. The protected
  // member is reached through a member pointer, which needs no cast to a type the quad is not.
  struct Access : Quad {
    static Rectangle rect(const Quad& x) { return (x.*(&Access::drawRect))(); }
  };
  auto* img = dynamic_cast<const Image*>(&q);
  quads_.push_back(Entry{img ? img->texture() : nullptr, m, Access::rect(q), q.colors(), alpha * q.alpha()});
}

Rectangle QuadBatch::getBounds(const DisplayObject* target) const {
  Matrix m = getTransformationMatrix(target);
  if (quads_.empty()) {
    Point p = m.transform(0, 0);
    return {p.x, p.y, 0, 0};
  }
  Rectangle r = m.transformRect(quads_[0].m.transformRect(quads_[0].r));
  for (auto& q : quads_) r = r.unite(q.m.then(m).transformRect(q.r));
  return r;
}

void QuadBatch::render(Painter& painter, const Matrix& toStage, float alpha) {
  for (auto& q : quads_)
    painter.drawQuad(q.texture.get(), q.m.then(toStage), q.r.x, q.r.y, q.r.right(), q.r.bottom(), q.colors,
                     alpha * q.alpha);
}

}  // namespace engine
