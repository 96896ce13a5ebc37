#include "system/manager/EngineDeviceServices.h"

#include "engine/device/Device.h"
#include "engine/runtime/Application.h"

namespace dorvane {

EngineDeviceServices::EngineDeviceServices(engine::Application& app)
    : window_(app.window()), stageW_(app.stage()->stageWidth()), stageH_(app.stage()->stageHeight()) {
  engine::Device& device = engine::Device::getInstance();
  device.setWindow(app.window());
  events_ = app.eventSignal.add([](const SDL_Event& e) { engine::Device::getInstance().handleEvent(e); });
}

EngineDeviceServices::~EngineDeviceServices() {
  engine::Device& device = engine::Device::getInstance();
  if (window_ && device.window() == window_) device.setWindow(nullptr);
}

void EngineDeviceServices::keepAwake(bool on) { engine::Device::getInstance().keepAwake(on); }

void EngineDeviceServices::setFullScreen(bool on) {
  SDL_Window* window = window_;
  if (!window || !on) return;
  // A device size equal to the display's is a full-screen device; the window, fitted to the
  // usable area, is smaller than that and says nothing.
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0 && mode.w == stageW_ &&
      mode.h == stageH_)
    engine::Device::getInstance().setFullScreen(true);
}

std::string EngineDeviceServices::osMaker() const { return engine::Device::getInstance().osMaker(); }

}  // namespace dorvane
