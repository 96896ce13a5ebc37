#pragma once
// The scene shown until the client's own start takes over: atlas images, a clip, a line of
// Chinese text and a moving tween, so the whole path from files to pixels runs end to end.

#include <memory>

#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"

namespace engine {
class Application;
}

namespace dorvane_app {

class TestScene {
 public:
  explicit TestScene(engine::Application& app);

 private:
  std::shared_ptr<engine::Sprite> root_;
  engine::Connection frame_;
};

}  // namespace dorvane_app
