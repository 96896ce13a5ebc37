#pragma once
// Shows a display object only through the opaque pixels of another: the battle's portraits and
// its animated health bar. Built at once: the content moves into a pixel-mask container that
// stands where the content stood, on top of the host container, and the mask object is hidden.

#include <memory>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/mask/PixelMaskDisplayObject.h"

namespace dorvane {

class MaskedSprite {
 public:
  // isAnimated redraws the mask every frame (the health bar); otherwise only on change.
  MaskedSprite(const engine::ContainerPtr& container, const engine::DisplayObjectPtr& content,
               const engine::DisplayObjectPtr& mask, bool isAnimated = false);

  // Screens reorder it among the host's children, for instance under a frame picture.
  std::shared_ptr<engine::PixelMaskDisplayObject> maskContainer;

  void delMask() {}

 private:
  std::weak_ptr<engine::DisplayObjectContainer> container_;
  engine::DisplayObjectPtr content_;
  engine::DisplayObjectPtr mask_;
};

}  // namespace dorvane
