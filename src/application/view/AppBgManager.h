#pragma once
// The background layer: one full-screen picture, chosen by the scene on screen.

#include <string>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace dorvane {

class AppBgManager : public engine::Sprite {
 public:
  AppBgManager();
  // Nothing when the name is already shown; an unknown name leaves the layer empty.
  void initView(const std::string& name);
  void disposeBg();
  const std::string& bgName() const { return bgName_; }
  const engine::ImagePtr& picture() const { return picture_; }

 private:
  engine::ImagePtr picture_;
  std::string bgName_;
};

}  // namespace dorvane
