#pragma once
// A quad that shows a texture, sized to the texture (its frame when trimmed).

#include <memory>

#include "engine/display/Quad.h"
#include "engine/display/Texture.h"

namespace engine {

class Image : public Quad {
 public:
  explicit Image(std::shared_ptr<Texture> texture);
  static std::shared_ptr<Image> create(std::shared_ptr<Texture> t) { return std::make_shared<Image>(std::move(t)); }

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  // Keeps the current size; call readjustSize() to take the new texture's size.
  void setTexture(std::shared_ptr<Texture> t) {
    texture_ = std::move(t);
    rectFor_ = nullptr;
    markChanged();
  }
  void readjustSize();

  // Hit test on the quad; set pixelHitTest to pass over transparent pixels.
  DisplayObject* hitTest(Point local) override;
  void render(Painter& painter, const Matrix& toStage, float alpha) override;
  void setPixelHitTest(bool v) { pixelHitTest_ = v; }

 protected:
  Rectangle drawRect() const override;
  const Texture* drawTexture() const override { return texture_.get(); }

 private:
  Rectangle computeDrawRect() const;
  std::shared_ptr<Texture> texture_;
  bool pixelHitTest_ = false;
  // The drawn rectangle, kept while the texture and size stay the same.
  mutable const Texture* rectFor_ = nullptr;
  mutable float rectW_ = -1, rectH_ = -1;
  mutable Rectangle rect_;
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace engine
