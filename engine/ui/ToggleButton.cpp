/*
 * Layers a selected state over the base button's trigger and skin lookup. A tap and a direct call
 * both end in setSelected, which updates the face before it notifies; the skin setters share one
 * helper that refreshes the face too.
 */
#include "engine/ui/ToggleButton.h"

namespace engine {

ToggleButton::ToggleButton() = default;

void ToggleButton::setSelected(bool selected) {
  // Setting the present state again stops here, so a listener that writes back the value it
  // received starts no loop.
  if (selected_ == selected) return;
  selected_ = selected;
  refreshFace();
  changeSignal.dispatch(selected_);
  dispatchEventWith(Event::CHANGE);
}

void ToggleButton::setSkin(DisplayObjectPtr& slot, DisplayObjectPtr skin) {
  if (slot == skin) return;
  slot = std::move(skin);
  refreshFace();
}

void ToggleButton::setSelectedUpSkin(DisplayObjectPtr skin) { setSkin(selectedUpSkin_, std::move(skin)); }
void ToggleButton::setSelectedDownSkin(DisplayObjectPtr skin) { setSkin(selectedDownSkin_, std::move(skin)); }
void ToggleButton::setSelectedHoverSkin(DisplayObjectPtr skin) { setSkin(selectedHoverSkin_, std::move(skin)); }
void ToggleButton::setSelectedDisabledSkin(DisplayObjectPtr skin) {
  setSkin(selectedDisabledSkin_, std::move(skin));
}

void ToggleButton::trigger() {
  // Held: a listener of the tap may drop the last other owner of this button.
  auto self = weak_from_this().lock();
  // The base trigger runs while the selection is still the old one, so whatever it notifies sees
  // the state before the toggle.
  Button::trigger();
  if (!toggle_) return;
  if (selected_ && !tapDeselects_) return;
  setSelected(!selected_);
}

DisplayObjectPtr ToggleButton::skinFor(ButtonState s) const {
  if (!selected_) return Button::skinFor(s);
  DisplayObjectPtr skin;
  switch (s) {
    case ButtonState::Down: skin = selectedDownSkin_; break;
    case ButtonState::Hover: skin = selectedHoverSkin_; break;
    case ButtonState::Disabled: skin = selectedDisabledSkin_; break;
    case ButtonState::Up: break;
  }
  if (!skin) skin = selectedUpSkin_;
  return skin ? skin : Button::skinFor(s);
}

}  // namespace engine
