#pragma once
// The game's opening logo, drawn at the design size (stageWidth x stageHeight): a dark ground with
// the title. The pre-game layer scales it to cover the device screen and fades it out.

#include <memory>

#include "engine/display/Sprite.h"

namespace dorvane {

class LogoUi : public engine::Sprite {
 public:
  static std::shared_ptr<LogoUi> create(int designWidth, int designHeight);
  LogoUi(int designWidth, int designHeight);
};

}  // namespace dorvane
