#pragma once
// The busy spinner clip: frame 1 is its still frame, frames 2 onward spin (a clip counts its
// frames from 0, so the still frame is currentFrame 0). Its origin is its
// centre (the pivot), so placing it places its middle.

#include <memory>

#include "engine/display/MovieClip.h"

namespace dorvane {

class SwitchLoadingUI : public engine::MovieClip {
 public:
  static constexpr int kSize = 96;
  static constexpr int kSpinFrames = 12;

  static std::shared_ptr<SwitchLoadingUI> create();
  SwitchLoadingUI();
};

}  // namespace dorvane
