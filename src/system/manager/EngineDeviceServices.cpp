#include "system/manager/EngineDeviceServices.h"

#include "engine/device/Device.h"
#include "engine/runtime/Application.h"

namespace dorvane {

EngineDeviceServices::EngineDeviceServices(engine::Application& app) : window_(app.window()) {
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
  SDL_DisplayMode mode;
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0 && mode.w == w && mode.h == h)
    engine::Device::getInstance().setFullScreen(true);
}

std::string EngineDeviceServices::osMaker() const { return engine::Device::getInstance().osMaker(); }

}  // namespace dorvane
