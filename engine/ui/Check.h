#pragma once
// A check box: a toggle button that a tap ticks and unticks. Until it is given skins of its own it
// shows a small box that fills when ticked.

#include <memory>

#include "engine/ui/ToggleButton.h"

namespace engine {

class Check : public ToggleButton {
 public:
  Check();
  static std::shared_ptr<Check> create() { return std::make_shared<Check>(); }
};

using CheckPtr = std::shared_ptr<Check>;

}  // namespace engine
