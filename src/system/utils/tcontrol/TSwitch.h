#pragma once
// The layout toggle switch: the toolkit's switch with the track, thumb and label of its element,
// "开" while on and "关" while off. It starts on.

#include <memory>

#include "engine/display/Sprite.h"
#include "engine/ui/ToggleSwitch.h"
#include "system/utils/tcontrol/data/LayoutPlacement.h"
#include "system/utils/tcontrol/iinterface/IControl.h"

namespace dorvane {

class TSwitch : public engine::Sprite, public IControl {
 public:
  void setControlInfo(pugi::xml_node xml) override;

  engine::ToggleSwitchPtr switchPanel;
  // The region of the track element, empty without one.
  std::string trackRegion;

 private:
  LayoutPlacement placement_;
};

using TSwitchPtr = std::shared_ptr<TSwitch>;

}  // namespace dorvane
