#pragma once
// What the entry object asks of the device at start: keep awake, full screen and the maker of the
// operating system. EngineDeviceServices serves it from the engine; tests give their own.

#include <string>

namespace dorvane {

class DeviceServices {
 public:
  virtual ~DeviceServices() = default;
  virtual void keepAwake(bool on) = 0;
  virtual void setFullScreen(bool on) = 0;
  // The maker text of the operating system ("iOS", "Linux", ...).
  virtual std::string osMaker() const = 0;
};

}  // namespace dorvane
