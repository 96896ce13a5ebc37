#pragma once
// The touch mask of a step. Types 1 and 2 dim the whole screen and take every touch; type 3 lets
// touches through one hole only, the screen looking unchanged; type 4 takes every touch, leaving
// nothing dimmed. With isArrow 1 and a hole (types 3 and 4), the arrow stands at the hole's centre
// with a glow below it and a pulse. Completes at once; the mask stays until the step ends.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/event/tutorial/TutorialAction.h"
#include "engine/display/Geometry.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"

namespace dorvane {

class ShowMaskAction : public TutorialAction {
 public:
  static constexpr std::uint32_t MASK_COLOR = 0x333333;
  static constexpr float MASK_ALPHA = 0.0f;
  static constexpr std::uint32_t kDimColor = 0x333333;
  static constexpr float kDimAlpha = 0.5f;
  static constexpr std::uint32_t kShieldColor = 0x0000FF;
  static constexpr float kPulseScale = 0.85f;
  static constexpr double kPulseSeconds = 0.75;
  static constexpr float kGlowFps = 8.0f;

  using TutorialAction::TutorialAction;
  void onExecute() override;
  void delAction() override;

  const std::shared_ptr<engine::Sprite>& shield() const { return maskedmc_; }
  const std::optional<engine::Rectangle>& arrowRect() const { return maskRect_; }

 private:
  void buildShield(const std::string& entry);
  void buildPicture(const std::vector<std::string>& entries, bool touchable);
  void showArrow();

  std::shared_ptr<engine::Sprite> maskMC_;
  std::shared_ptr<engine::Quad> quad_;
  std::shared_ptr<engine::Sprite> maskedmc_;
  std::shared_ptr<engine::Sprite> maskbtmc_;
  engine::DisplayObjectPtr maskBmp_;
  std::optional<engine::Rectangle> maskRect_;
  engine::DisplayObjectPtr tutorialArrow_Image_;
  engine::MovieClipPtr guang_mc_;
  bool pulsing_ = false;
};

}  // namespace dorvane
