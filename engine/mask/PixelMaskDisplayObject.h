#pragma once
// A container whose children show only where a mask display object has opaque pixels, or, when
// inverted, only where it has none. Partly transparent mask pixels let the content through in
// proportion to their alpha.
//
// SDL has no shader or stencil for this, so the container composites a picture of its own: the
// children and the mask are drawn into render textures, read back, combined on the CPU side and
// the result is drawn as one textured quad. The picture is cached and rebuilt at the next draw
// after markDirty(), after a child is added or removed anywhere below, or after the mask or the
// mode changes. Content that moves or animates by itself needs markDirty() each time, or
// setAnimated(true), which rebuilds at every draw (a read-back per frame: keep such areas small).
//
// The picture is made in the container's own space at one pixel per point; a container scaled up
// on the stage shows it magnified. The mask is not a child: it is never drawn, it is placed in the
// container's space by its own position, and the container disposes it with itself. Touches reach
// the children only through the shown area. Without a renderer (a counting backend) the children
// are drawn clipped to the mask's bounds instead.
//
// While the container is off the stage, a garbage-collection request (TextureCollector) drops the
// cached picture; it is made again when next drawn.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/RenderTexture.h"
#include "engine/display/Texture.h"
#include "engine/signal/Connection.h"

namespace engine {

class PixelMaskDisplayObject : public DisplayObjectContainer {
 public:
  PixelMaskDisplayObject();
  ~PixelMaskDisplayObject() override;
  static std::shared_ptr<PixelMaskDisplayObject> create() { return std::make_shared<PixelMaskDisplayObject>(); }

  const DisplayObjectPtr& mask() const { return mask_; }
  // Null shows the children unmasked.
  void setMask(DisplayObjectPtr mask);
  bool inverted() const { return inverted_; }
  void setInverted(bool inverted);
  bool animated() const { return animated_; }
  void setAnimated(bool animated);
  void markDirty() { dirty_ = true; }

  // The composited picture of the last draw (null before the first, or after a collection).
  const std::shared_ptr<Texture>& cachedTexture() const { return cache_; }
  // How often the picture has been made; read by tests and benchmarks.
  int rebuilds() const { return rebuilds_; }
  // Frees the cached picture and its render textures; the next draw makes them again.
  std::size_t releaseCache();

  Rectangle getBounds(const DisplayObject* targetSpace) const override;
  DisplayObject* hitTest(Point local) override;
  void render(Painter& painter, const Matrix& toStage, float alpha) override;
  // Composited through render textures each time it is drawn.
  bool retainable() const override { return false; }
  void dispose() override;

 private:
  Rectangle maskBounds() const;
  Rectangle pictureArea() const;
  bool rebuild(const Rectangle& area);
  void renderClipped(Painter& painter, const Matrix& toStage, float alpha);

  DisplayObjectPtr mask_;
  bool inverted_ = false;
  bool animated_ = false;
  bool dirty_ = true;
  bool contentPass_ = false;
  int rebuilds_ = 0;
  Rectangle cacheArea_;
  std::shared_ptr<Texture> cache_;
  std::unique_ptr<RenderTexture> contentTarget_;
  std::unique_ptr<RenderTexture> maskTarget_;
  std::vector<std::uint8_t> contentPixels_;
  std::vector<std::uint8_t> maskPixels_;
  Connection added_;
  Connection removed_;
  Connection collector_;
};

using PixelMaskPtr = std::shared_ptr<PixelMaskDisplayObject>;

}  // namespace engine
