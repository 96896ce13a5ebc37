/*
 * Builds two default skins: a grey 24-unit square holding an 18-unit one inset by 3, white
 * unticked and blue ticked.
 */
#include "engine/ui/Check.h"

#include "engine/display/Quad.h"

namespace engine {

namespace {

DisplayObjectPtr box(std::uint32_t fill) {
  auto s = Sprite::create();
  s->addChild(Quad::create(24, 24, 0x606060));
  auto inner = Quad::create(18, 18, fill);
  inner->setPosition(3, 3);
  s->addChild(inner);
  return s;
}

}  // namespace

Check::Check() {
  setUpSkin(box(0xffffff));
  setSelectedUpSkin(box(0x3070d0));
}

}  // namespace engine
