/*
 * Without a rectangle, drawing, bounds and hit testing are the container's own; with one, all
 * three are limited to it, and the children are not rendered when the clip comes out empty.
 */
#pragma once
// A container with an optional clip rectangle in its own space.

#include <optional>

#include "engine/display/DisplayObjectContainer.h"

namespace engine {

class Sprite : public DisplayObjectContainer {
 public:
  static std::shared_ptr<Sprite> create() { return std::make_shared<Sprite>(); }

  const std::optional<Rectangle>& clipRect() const { return clipRect_; }
  // Passing std::nullopt lifts the clip.
  void setClipRect(std::optional<Rectangle> r) {
    clipRect_ = r;
    markChanged();
  }

  Rectangle getBounds(const DisplayObject* targetSpace) const override;
  DisplayObject* hitTest(Point local) override;
  void render(Painter& painter, const Matrix& toStage, float alpha) override;

 private:
  std::optional<Rectangle> clipRect_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
