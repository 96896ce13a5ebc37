#pragma once
// The card found on the road: the card face over a turning glow grows in four steps, the glow
// turns for a second and a half, then the view takes itself off and reports the end once.

#include <functional>
#include <memory>

#include "application/vo/object/CardObject.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace dorvane {

class GetCardShowView : public engine::Sprite {
 public:
  static constexpr float kWidth = 297.75f, kHeight = 434.55f;
  static constexpr int kTurns = 30;

  // card: the player's own card found; none shows the glow alone.
  explicit GetCardShowView(CardPtr card);

  void start(std::function<void()> done);

  const engine::ImagePtr& glow() const { return glow_; }
  const std::shared_ptr<engine::Sprite>& panel() const { return panel_; }
  bool hasFace() const { return hasFace_; }

 private:
  void grow(int step);
  void turn(int count);
  void finish();

  std::shared_ptr<engine::Sprite> panel_;
  engine::ImagePtr glow_;
  CardPtr card_;
  bool hasFace_ = false;
  std::function<void()> done_;
};

}  // namespace dorvane
