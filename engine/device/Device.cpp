/*
 * Keeps the game's device state in one singleton and turns system input into signals. The main
 * loop feeds SDL events to handleEvent, which raises the back and focus signals, while the engine
 * clock's pollSignal drives checkNetwork, which raises a signal when the status changes. Window
 * settings are stored first and applied second, so they can be set before there is a window. State
 * is written before its signal goes out, so a listener that asks the device sees the new value.
 */
#include "engine/device/Device.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/utsname.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/time/Time.h"

namespace engine {

namespace {

// getifaddrs allocates the list as a whole, so it must go back through freeifaddrs and not through
// delete.
struct IfAddrsDeleter {
  void operator()(ifaddrs* list) const { freeifaddrs(list); }
};

int prefixOf(const sockaddr* mask) {
  if (!mask) return -1;
  int bits = 0;
  if (mask->sa_family == AF_INET) {
    const auto* m = reinterpret_cast<const sockaddr_in*>(mask);
    bits = std::popcount(static_cast<unsigned>(m->sin_addr.s_addr));
  } else if (mask->sa_family == AF_INET6) {
    const auto* m = reinterpret_cast<const sockaddr_in6*>(mask);
    for (unsigned char b : m->sin6_addr.s6_addr) bits += std::popcount(static_cast<unsigned>(b));
  } else {
    return -1;
  }
  return bits;
}

// Empty for entries without an address and for families other than IPv4 and IPv6; systemInterfaces
// still lists the interface, just without that address.
std::optional<InterfaceAddress> addressOf(const ifaddrs& entry) {
  const sockaddr* sa = entry.ifa_addr;
  if (!sa) return std::nullopt;
  char text[INET6_ADDRSTRLEN] = {};
  InterfaceAddress a;
  if (sa->sa_family == AF_INET) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(sa);
    if (!inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) return std::nullopt;
    a.ipVersion = "IPv4";
  } else if (sa->sa_family == AF_INET6) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(sa);
    if (!inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text)) return std::nullopt;
    a.ipVersion = "IPv6";
  } else {
    return std::nullopt;
  }
  a.address = text;
  a.prefixLength = prefixOf(entry.ifa_netmask);
  return a;
}

std::vector<NetworkInterface> systemInterfaces() {
  ifaddrs* raw = nullptr;
  if (getifaddrs(&raw) != 0) {
    std::fprintf(stderr, "[device] cannot list network interfaces: %s\n", std::strerror(errno));
    return {};
  }
  std::unique_ptr<ifaddrs, IfAddrsDeleter> list(raw);
  std::vector<NetworkInterface> out;
  for (const ifaddrs* e = list.get(); e; e = e->ifa_next) {
    if (!e->ifa_name) continue;
    // The system reports one entry per address, so an interface with IPv4 and IPv6 turns up more
    // than once and is merged by name. Appending new names at the end keeps the system's order.
    auto it = std::find_if(out.begin(), out.end(), [&](const NetworkInterface& n) { return n.name == e->ifa_name; });
    if (it == out.end()) {
      out.push_back(NetworkInterface{e->ifa_name, false, false, {}});
      // push_back may have moved the elements, so the old iterator cannot be used.
      it = out.end() - 1;
    }
    // Every entry of one interface carries its flags; the last one read stands.
    it->active = (e->ifa_flags & IFF_UP) && (e->ifa_flags & IFF_RUNNING);
    it->loopback = (e->ifa_flags & IFF_LOOPBACK) != 0;
    if (auto a = addressOf(*e)) it->addresses.push_back(std::move(*a));
  }
  return out;
}

const char* statusName(NetworkStatus s) {
  switch (s) {
    case NetworkStatus::Available:
      return "available";
    case NetworkStatus::Unavailable:
      return "unavailable";
    case NetworkStatus::Unknown:
      break;
  }
  return "unknown";
}

}  // namespace

Device& Device::getInstance() {
  static Device instance;
  return instance;
}

void Device::setWindow(SDL_Window* window) {
  window_ = window;
  // Without a window the stored settings are kept and applied when the next one arrives.
  if (!window_) return;
  applyKeepAwake();
  // A new window is touched only when full screen is wanted; otherwise it keeps the mode its owner
  // gave it.
  if (fullScreen_) applyFullScreen();
}

void Device::keepAwake(bool on) {
  keepAwake_ = on;
  applyKeepAwake();
}

void Device::applyKeepAwake() {
  // The screen saver switch belongs to the video subsystem; before it starts, setWindow applies it.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (keepAwake_) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}

void Device::setFullScreen(bool on) {
  fullScreen_ = on;
  applyFullScreen();
}

void Device::applyFullScreen() {
  if (!window_) return;
  // Desktop full screen keeps the display mode, so leaving it is instant and never leaves the
  // desktop at a changed resolution.
  if (SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    std::fprintf(stderr, "[device] cannot %s full screen: %s\n", fullScreen_ ? "enter" : "leave", SDL_GetError());
}

bool Device::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keycode key = event.key.keysym.sym;
      if (key != SDLK_ESCAPE && key != SDLK_AC_BACK) return false;
      // Repeats and key releases skip the signal but are still consumed, so no other handler sees
      // half of a key press.
      if (event.type == SDL_KEYDOWN && event.key.repeat == 0) backSignal.dispatch();
      return true;
    }
    case SDL_WINDOWEVENT:
      // Once a window is set, focus changes of other windows are ignored; before that, those of
      // any window count.
      if (window_ && event.window.windowID != SDL_GetWindowID(window_)) return false;
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) setActive(true);
      else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) setActive(false);
      return false;
    case SDL_APP_DIDENTERFOREGROUND:
      setActive(true);
      return false;
    case SDL_APP_DIDENTERBACKGROUND:
      setActive(false);
      return false;
    default:
      return false;
  }
}

void Device::setActive(bool active) {
  // The empty optional equals neither true nor false, so the first report after a start or reset()
  // is sent in either case.
  if (active_ == active) return;
  active_ = active;
  if (active) activateSignal.dispatch();
  else deactivateSignal.dispatch();
}

void Device::startNetworkMonitor(double interval) {
  // Zero, negative and NaN intervals all fail the comparison and become 3 seconds.
  interval_ = interval > 0.0 ? interval : 3.0;
  // Forgetting the due time makes the next tick check at once. Calling this on a running monitor
  // therefore changes the interval and rechecks, without adding a second listener.
  nextCheck_.reset();
  if (!monitor_.connected())
    monitor_ = Time::getInstance().pollSignal.add([this](double now) { checkNetwork(now); });
}

void Device::stopNetworkMonitor() {
  monitor_.disconnect();
  nextCheck_.reset();
}

void Device::checkNetwork(double now) {
  // The clock advances in fixed steps that do not add up exactly to the interval.
  constexpr double kSlack = 1e-6;
  // With a check due at 3.0, a clock at 2.9999999 counts as due; without the slack it would wait
  // one more frame.
  if (nextCheck_ && now + kSlack < *nextCheck_) return;
  // Counted from now and not from the old due time, so a long stall is followed by one check and
  // not a burst of them.
  nextCheck_ = now + interval_;
  const auto list = networkInterfaces();
  // Loopback is left out because it can be up on a machine with no network at all.
  const bool up = std::any_of(list.begin(), list.end(), [](const NetworkInterface& n) {
    return n.active && !n.loopback && !n.addresses.empty();
  });
  const NetworkStatus status = up ? NetworkStatus::Available : NetworkStatus::Unavailable;
  // Unknown differs from both results, so the first check is reported. Stopping the monitor keeps
  // the status, so a restart reports only a difference from it.
  if (status == status_) return;
  std::fprintf(stderr, "[device] network %s\n", statusName(status));
  status_ = status;
  networkStatusSignal.dispatch(status);
}

std::vector<NetworkInterface> Device::networkInterfaces() const { return source_ ? source_() : systemInterfaces(); }

void Device::setInterfaceSource(std::function<std::vector<NetworkInterface>()> source) { source_ = std::move(source); }

std::string Device::osMaker() const {
  utsname u{};
  if (uname(&u) != 0 || u.sysname[0] == '\0') return "Unknown";
  return u.sysname;
}

void Device::quit() {
  // Later calls do nothing until reset() clears the request, so quitSignal goes out once per run.
  if (quitRequested_) return;
  quitRequested_ = true;
  quitSignal.dispatch();
}

void Device::reset() {
  // Disconnecting first ensures that no tick of the old monitor fills in the status again after it
  // is cleared.
  stopNetworkMonitor();
  window_ = nullptr;
  keepAwake_ = false;
  fullScreen_ = false;
  active_.reset();
  quitRequested_ = false;
  status_ = NetworkStatus::Unknown;
  interval_ = 3.0;
  source_ = nullptr;
}

}  // namespace engine
