#pragma once
// A radio button: a toggle button that a tap selects but never deselects; put radios in a
// ToggleGroup so that selecting one deselects the others. Until it is given skins of its own it
// shows a small box with a dot when selected.

#include <memory>

#include "engine/ui/ToggleButton.h"

namespace engine {

class Radio : public ToggleButton {
 public:
  Radio();
  static std::shared_ptr<Radio> create() { return std::make_shared<Radio>(); }
};

using RadioPtr = std::shared_ptr<Radio>;

}  // namespace engine
