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

  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  const std::shared_ptr<Texture>& texture() const { return *shown_; }
  // The texture drawn, without its share (read for every kept clip each frame).
  const Texture* drawnTexture() const { return drawn_; }
  // Keeps the current size; call readjustSize() to take the new texture's size.
  void setTexture(std::shared_ptr<Texture> t) {
    texture_ = std::move(t);
    shownKept_ = false;
    shown_ = &texture_;
    drawn_ = texture_.get();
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
  const Texture* drawTexture() const override { return drawn_; }
  // Shows a texture its owner holds in place (a clip's frames) without taking a share of it:
  // a clip changes frame most frames.
  // sameShape: the caller knows kept is of the same shape as the texture shown now.
  void showKeptTexture(const std::shared_ptr<Texture>& kept, bool sameShape = false) {
    const Texture* was = drawn_;
    shown_ = &kept;
    drawn_ = kept.get();
    shownKept_ = true;
    rectFor_ = nullptr;
    // The containers keeping this quad patch its texture coordinates when they draw.
    if (inSlot() && (sameShape || (was && kept && was->sameShape(*kept)))) return;
    markChanged();
  }
  bool showsKeptTexture() const { return shownKept_; }
  // The owner moved the texture shown (the same one) to kept.
  void keptTextureMoved(const std::shared_ptr<Texture>& kept) { shown_ = &kept; }

 private:
  Rectangle computeDrawRect(const Texture* t) const;
  std::shared_ptr<Texture> texture_;
  const std::shared_ptr<Texture>* shown_ = &texture_;
  const Texture* drawn_ = texture_.get();
  bool shownKept_ = false;
  bool pixelHitTest_ = false;
  // The drawn rectangle, kept while the texture and size stay the same.
  mutable const Texture* rectFor_ = nullptr;
  mutable float rectW_ = -1, rectH_ = -1;
  mutable Rectangle rect_;
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace engine
