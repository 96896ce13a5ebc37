#include "engine/display/Sprite.h"

#include "engine/display/Painter.h"

namespace engine {

Rectangle Sprite::getBounds(const DisplayObject* target) const {
  Rectangle b = DisplayObjectContainer::getBounds(target);
  if (!clipRect_) return b;
  Rectangle c = getTransformationMatrix(target).transformRect(*clipRect_);
  return b.intersection(c);
}

DisplayObject* Sprite::hitTest(Point local) {
  if (clipRect_ && !clipRect_->contains(local.x, local.y)) return nullptr;
  return DisplayObjectContainer::hitTest(local);
}

void Sprite::render(Painter& painter, const Matrix& toStage, float alpha) {
  if (!clipRect_) {
    renderChildren(painter, toStage, alpha);
    return;
  }
  // SDL clips to screen-aligned rectangles; a rotated sprite clips to the box around its rectangle.
  painter.pushClip(toStage.transformRect(*clipRect_));
  if (!painter.clipEmpty()) renderChildren(painter, toStage, alpha);
  painter.popClip();
}

}  // namespace engine
