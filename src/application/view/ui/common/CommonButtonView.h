#pragma once
// The one overlay that carries a screen's side buttons (back, fight, refresh...). A screen adds
// it over its layer, clears what the screen before left with delSprite, and takes its buttons
// from showCommon. It is scaled by the screen's width over the design width, so the points
// given are design points.

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"

namespace dorvane {

class CommonButtonView : public engine::Sprite {
  struct Key {};

 public:
  explicit CommonButtonView(Key);
  static const std::shared_ptr<CommonButtonView>& getInstance();

  // A side button: the layout name, and where its right edge and its top go.
  struct ButtonDesc {
    std::string name;
    float x = 0;
    float y = 0;
  };
  // Builds the layout button, adds it and places it; null for an empty name or a name the
  // layout lacks.
  TButtonPtr showCommon(const ButtonDesc& desc);
  // Removes and disposes every button.
  void delSprite();

 private:
  std::vector<engine::Connection> placements_;
};

}  // namespace dorvane
