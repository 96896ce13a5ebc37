#pragma once
// Device services for the game on a desktop: keep-awake, full screen, the back key, activation
// and deactivation, the network status and interfaces, the OS maker, and the request to quit.
// The main loop hands every SDL event to handleEvent(); the window is handed over by its owner.

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/NetworkInterface.h"
#include "engine/signal/Connection.h"
#include "engine/signal/Signal.h"

namespace engine {

class Device {
 public:
  static Device& getInstance();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  // The window that full screen applies to; not owned. Pass null before destroying it. Settings
  // made before a window exists are applied when it arrives.
  void setWindow(SDL_Window* window);
  SDL_Window* window() const { return window_; }

  // Holds the screen saver off while true.
  void keepAwake(bool on);
  bool keepingAwake() const { return keepAwake_; }
  void setFullScreen(bool on);
  bool fullScreen() const { return fullScreen_; }

  // Handles the events the device owns. True when the event was consumed: the back key is, so it
  // never does anything else (Escape does not close a text field or the window).
  bool handleEvent(const SDL_Event& event);

  // The back key: Escape on a desktop, AC Back where the platform has one. Key repeats do not
  // count as new presses.
  Signal<> backSignal;
  // The window gained or lost the input focus. Repeated reports of the same state are sent once.
  Signal<> activateSignal;
  Signal<> deactivateSignal;
  // Whether the application is in front; unknown until the first focus report.
  std::optional<bool> active() const { return active_; }

  // Starts checking the network every `interval` seconds on the engine clock, the first check on
  // the next frame. networkStatusSignal carries each new status when it differs from the last.
  void startNetworkMonitor(double interval = 3.0);
  void stopNetworkMonitor();
  bool networkMonitorRunning() const { return monitor_.connected(); }
  NetworkStatus networkStatus() const { return status_; }
  Signal<NetworkStatus> networkStatusSignal;

  // The interfaces of the system, grouped by name in the system's order.
  std::vector<NetworkInterface> networkInterfaces() const;
  // Replaces where the interface list comes from (tests simulate a network going away); an empty
  // function restores the system's list.
  void setInterfaceSource(std::function<std::vector<NetworkInterface>()> source);

  // The operating system's name as the kernel gives it ("Linux").
  std::string osMaker() const;

  // Asks the main loop to end after the frame that is running.
  void quit();
  bool quitRequested() const { return quitRequested_; }
  Signal<> quitSignal;

  // Back to the state of a fresh start (no window, no monitor, no quit request, focus unknown),
  // for a new in-process run. Listeners stay; they belong to their connections.
  void reset();

 private:
  Device() = default;
  void applyKeepAwake();
  void applyFullScreen();
  void setActive(bool active);
  void checkNetwork(double now);

  SDL_Window* window_ = nullptr;
  bool keepAwake_ = false;
  bool fullScreen_ = false;
  std::optional<bool> active_;
  bool quitRequested_ = false;

  NetworkStatus status_ = NetworkStatus::Unknown;
  double interval_ = 3.0;
  std::optional<double> nextCheck_;
  Connection monitor_;
  std::function<std::vector<NetworkInterface>()> source_;
};

}  // namespace engine
