#pragma once
// Device services through the engine's Device: it hands the window over and passes the window's
// events on, so the back key and focus changes reach the game.

#include <SDL.h>

#include "engine/signal/Connection.h"
#include "system/manager/DeviceServices.h"

namespace engine {
class Application;
}

namespace dorvane {

class EngineDeviceServices : public DeviceServices {
 public:
  explicit EngineDeviceServices(engine::Application& app);
  ~EngineDeviceServices() override;

  void keepAwake(bool on) override;
  // On a desktop the window of the chosen size stands for the phone's screen: the stage keeps
  // its size when the window changes, so full screen is asked of the engine only for a window
  // that is already the size of its display.
  void setFullScreen(bool on) override;
  std::string osMaker() const override;

 private:
  SDL_Window* window_;  // not owned; the application's window, null when headless
  int stageW_ = 0, stageH_ = 0;  // the device size the stage was made at
  engine::Connection events_;
};

}  // namespace dorvane
