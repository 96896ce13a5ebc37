#pragma once
// A filled rectangle placed by its centre: the element's "x" and "y" name the middle of the
// rectangle. A group has no name, so a panel cannot hand it out.

#include <memory>

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "system/utils/tcontrol/data/LayoutPlacement.h"
#include "system/utils/tcontrol/iinterface/IControl.h"

namespace dorvane {

class TGroup : public engine::Sprite, public IControl {
 public:
  void setControlInfo(pugi::xml_node xml) override;

  const std::shared_ptr<engine::Quad>& quad() const { return quad_; }

 private:
  std::shared_ptr<engine::Quad> quad_;
  LayoutPlacement placement_;
};

using TGroupPtr = std::shared_ptr<TGroup>;

}  // namespace dorvane
