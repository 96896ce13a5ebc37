/*
 * Puts a pixel-mask container in the place of the content, all within the constructor.
 */
#include "system/utils/tcontrol/MaskedSprite.h"

#include <cstdio>

namespace dorvane {

MaskedSprite::MaskedSprite(const engine::ContainerPtr& container, const engine::DisplayObjectPtr& content,
                           const engine::DisplayObjectPtr& mask, bool isAnimated)
    : container_(container), content_(content), mask_(mask) {
  // With one of the three missing nothing is moved and maskContainer stays null.
  if (!container || !content || !mask) return;
  // Read before the reset below: content at (40, 25) ends at (0, 0) inside a container at (40,
  // 25).
  const float x = content->x(), y = content->y();
  std::fprintf(stderr, "坐标:%g//%g\n", x, y);
  content->setPosition(0, 0);
  mask->setPosition(0, 0);
  maskContainer = engine::PixelMaskDisplayObject::create();
  maskContainer->setMask(mask);
  maskContainer->setAnimated(isAnimated);
  container->addChild(maskContainer);
  maskContainer->addChild(content);
  maskContainer->setPosition(x, y);
  mask->setVisible(false);
}

}  // namespace dorvane
