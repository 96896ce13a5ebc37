#pragma once
// The console's toggle button in the top right corner: a click asks for the panel.

#include <memory>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/signal/Connection.h"
#include "engine/ui/Button.h"

namespace dorvane {

class DebugCallBtn {
 public:
  explicit DebugCallBtn(engine::DisplayObjectContainer& parent);
  ~DebugCallBtn();
  DebugCallBtn(const DebugCallBtn&) = delete;
  DebugCallBtn& operator=(const DebugCallBtn&) = delete;

  const engine::ButtonPtr& btn() const { return btn_; }
  // Stops listening and takes the button off its parent.
  void dispose();

  static constexpr float kWidth = 60;
  static constexpr float kHeight = 25;

 private:
  engine::ButtonPtr btn_;
  engine::Connection click_;
};

}  // namespace dorvane
