#pragma once
// The DownJoy channel's logo, shown after the opening on DownJoy builds: the whole device screen
// white, the logo picture at its own size in the middle.

#include <memory>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace dorvane {

class DownJoyLogo : public engine::Sprite {
 public:
  static constexpr int kPictureWidth = 320;
  static constexpr int kPictureHeight = 160;

  static std::shared_ptr<DownJoyLogo> create();
  DownJoyLogo();

  // Fades the logo out (1 s after a 1 s wait), then removes it and ends the opening.
  void showView();

  const engine::ImagePtr& picture() const { return picture_; }

 private:
  engine::ImagePtr picture_;
};

}  // namespace dorvane
