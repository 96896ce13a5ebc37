#pragma once
// The silver-gained label: a coin with the amount beside it fades in, rises and takes itself away
// at the top of its rise, 1.0 s after start. It never calls back. One object per use.

#include <memory>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

namespace dorvane {

class GoldSlowAction : public engine::Sprite {
 public:
  GoldSlowAction();
  static std::shared_ptr<GoldSlowAction> create() { return std::make_shared<GoldSlowAction>(); }

  void start(const std::string& text);

  const engine::ImagePtr& image() const { return image_; }
  const engine::TextFieldPtr& field() const { return field_; }

  static constexpr double kFadeSeconds = 0.2;
  static constexpr double kPauseSeconds = 0.3;
  static constexpr double kRiseSeconds = 0.5;
  static constexpr float kRise = 100;

 private:
  void rise();
  void done();

  engine::ImagePtr image_;
  engine::TextFieldPtr field_;
};

using GoldSlowActionPtr = std::shared_ptr<GoldSlowAction>;

}  // namespace dorvane
