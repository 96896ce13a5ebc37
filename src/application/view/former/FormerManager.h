#pragma once
// The pre-game layer: the opening, the busy spinner and the back key. The opening logos come with
// the pre-game layer work; until then the opening ends on the first frame after the layer reaches
// the stage, so the start goes on at once.

#include <memory>

#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class FormerManager : public engine::Sprite {
 public:
  static std::shared_ptr<FormerManager> create();
  FormerManager();

  bool openingEnded() const { return ended_; }

 private:
  void startOpening();
  void endOpening();
  bool started_ = false;
  bool ended_ = false;
  engine::Connection addedListener_;
  engine::Connection frameListener_;
};

}  // namespace dorvane
