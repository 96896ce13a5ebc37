#pragma once
// The native loading bar on the overlay layer. Its picture, bar and progress texts come with the
// start-up asset queue work; for now it is an empty panel that leaves when the first entry scene
// has its textures.

#include <memory>

#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class LoadingPopuoView : public engine::Sprite {
 public:
  static std::shared_ptr<LoadingPopuoView> create();
  LoadingPopuoView();

 private:
  engine::Connection startup_;
};

}  // namespace dorvane
