#pragma once
// A button with a selected state: selected skins beside the normal ones (each falling back to the
// selected up skin, then to the normal skin of the state), and a change signal. A tap toggles the
// state; with tapDeselects off a tap only selects (radios, tabs), so tapping a selected one again
// leaves it selected.

#include <memory>

#include "engine/ui/Button.h"

namespace engine {

class ToggleButton : public Button {
 public:
  ToggleButton();
  static std::shared_ptr<ToggleButton> create() { return std::make_shared<ToggleButton>(); }

  bool isSelected() const { return selected_; }
  // Fires the change signal when the state changes, whoever changes it.
  void setSelected(bool selected);

  // Whether a tap changes the selection at all.
  bool isToggle() const { return toggle_; }
  void setIsToggle(bool v) { toggle_ = v; }
  bool tapDeselects() const { return tapDeselects_; }
  void setTapDeselects(bool v) { tapDeselects_ = v; }

  void setSelectedUpSkin(DisplayObjectPtr skin);
  void setSelectedDownSkin(DisplayObjectPtr skin);
  void setSelectedHoverSkin(DisplayObjectPtr skin);
  void setSelectedDisabledSkin(DisplayObjectPtr skin);
  const DisplayObjectPtr& selectedUpSkin() const { return selectedUpSkin_; }
  const DisplayObjectPtr& selectedDownSkin() const { return selectedDownSkin_; }

  // The new state; Event::CHANGE is dispatched too.
  Signal<bool> changeSignal;

 protected:
  void trigger() override;
  DisplayObjectPtr skinFor(ButtonState s) const override;

 private:
  void setSkin(DisplayObjectPtr& slot, DisplayObjectPtr skin);
  DisplayObjectPtr selectedUpSkin_, selectedDownSkin_, selectedHoverSkin_, selectedDisabledSkin_;
  bool selected_ = false;
  bool toggle_ = true;
  bool tapDeselects_ = true;
};

using ToggleButtonPtr = std::shared_ptr<ToggleButton>;

}  // namespace engine
