#pragma once
// The shuffle clip of the ready phase: the frames "shufflingAction" of the clip atlas
// "cardBasisEffect", 60 frames a second, once, drawn at twice their size. The battle scene makes
// it once and every ready phase plays it; it shows its first frame until played and raises
// "action_end" when its last frame has shown. Without the frames it holds no clip and play()
// raises "action_end" at once, so a ready phase never waits on a clip that cannot exist.

#include <memory>

#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"

namespace dorvane {

class ShufflingCardAction : public engine::Sprite {
 public:
  static constexpr const char* ACTION_END = "action_end";
  static constexpr float kFps = 60;
  // Where the scene places it: the card back's x, this y.
  static constexpr float kY = 742;

  ShufflingCardAction();
  ~ShufflingCardAction() override;
  static std::shared_ptr<ShufflingCardAction> create() { return std::make_shared<ShufflingCardAction>(); }

  void play();
  bool hasClip() const { return clip_ != nullptr; }

 private:
  engine::MovieClipPtr clip_;
  engine::Connection complete_;
};

}  // namespace dorvane
