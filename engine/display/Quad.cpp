/*
 * Draws and measures one rectangle; subclasses change what is drawn through drawRect() and
 * drawTexture(), while the bounds here stay at the full w_ by h_.
 */
#include "engine/display/Quad.h"

namespace engine {

Quad::Quad(float width, float height, std::uint32_t color) : w_(width), h_(height) { setColor(color); }

Rectangle Quad::getBounds(const DisplayObject* target) const {
  return getTransformationMatrix(target).transformRect({0, 0, w_, h_});
}

void Quad::render(Painter& painter, const Matrix& toStage, float alpha) {
  Rectangle r = drawRect();
  painter.drawQuad(drawTexture(), toStage, r.x, r.y, r.right(), r.bottom(), colors_, alpha);
}

}  // namespace engine
