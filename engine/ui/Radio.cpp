/*
 * Builds two faces from centred squares of 24, 18 and, for the selected one, 10 points, and sets
 * them as the skins of a toggle button that taps cannot deselect.
 */
#include "engine/ui/Radio.h"

#include "engine/display/Quad.h"

namespace engine {

namespace {

DisplayObjectPtr face(bool dot) {
  auto s = Sprite::create();
  s->addChild(Quad::create(24, 24, 0x606060));
  auto inner = Quad::create(18, 18, 0xffffff);
  inner->setPosition(3, 3);
  s->addChild(inner);
  if (dot) {
    auto d = Quad::create(10, 10, 0x3070d0);
    d->setPosition(7, 7);
    s->addChild(d);
  }
  return s;
}

}  // namespace

Radio::Radio() {
  setTapDeselects(false);
  setUpSkin(face(false));
  setSelectedUpSkin(face(true));
}

}  // namespace engine
