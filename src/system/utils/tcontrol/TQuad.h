#pragma once
// A rectangle of one colour (0x953500 unless a screen changes it) that takes its layout position
// and size at once; screens stretch such quads as backgrounds.

#include <memory>

#include "engine/display/Quad.h"
#include "system/utils/tcontrol/iinterface/IControl.h"

namespace dorvane {

class TQuad : public engine::Quad, public IControl {
 public:
  static constexpr std::uint32_t kColor = 0x953500;
  TQuad() : engine::Quad(1, 1, kColor) {}

  void setControlInfo(pugi::xml_node xml) override;
};

using TQuadPtr = std::shared_ptr<TQuad>;

}  // namespace dorvane
