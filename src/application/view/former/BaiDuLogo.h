#pragma once
// The Baidu channel's logo, shown after the opening on Baidu builds: the whole device screen
// white, the logo picture stretched over it.

#include <memory>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace dorvane {

class BaiDuLogo : public engine::Sprite {
 public:
  static constexpr int kPictureWidth = 384;
  static constexpr int kPictureHeight = 512;

  static std::shared_ptr<BaiDuLogo> create();
  BaiDuLogo();

  // Fades the logo out (0.5 s after a 2.5 s wait), then removes it and ends the opening.
  void showView();

  const engine::ImagePtr& picture() const { return picture_; }

 private:
  engine::ImagePtr picture_;
};

}  // namespace dorvane
