/*
 * Drives the Device singleton with hand-made SDL events, a fake list of network interfaces and a
 * manually stepped engine clock, then checks which signals it raises. Events go in through
 * handleEvent, whose result says whether the event was consumed, and listeners held by Connection
 * objects count what comes out. Network checks run only as frames pass, so tests step time with
 * runFrames instead of waiting. Since Device is shared by the whole process, the fixture resets it
 * before and after each test. The window test uses real SDL windows, and the system interface test
 * reads the host's own interfaces.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/device/Device.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// The event starts zeroed, so fields not set here hold 0; the pressed state follows from the type
// so that the two cannot disagree.
SDL_Event keyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

// The default id serves tests that set no window, where Device accepts focus events from any id
// used here. Once setWindow has been called, the id must be that of the window.
SDL_Event windowEvent(SDL_WindowEventID id, Uint32 windowId = 1) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  e.window.windowID = windowId;
  return e;
}

// Plays the part of the main loop: beginFrame moves the clock on first, then pollSignal is
// dispatched with the new time. The network monitor does its checks from this, so no time passes
// for it between calls.
void runFrames(int n) {
  Time& t = Time::getInstance();
  for (int i = 0; i < n; ++i) {
    t.beginFrame();
    t.pollSignal.dispatch(t.now());
  }
}

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { Device::getInstance().reset(); }
  void TearDown() override { Device::getInstance().reset(); }
  Device& device = Device::getInstance();
};

TEST_F(DeviceTest, BackKeyDispatchesOncePerPressAndIsConsumed) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    int backs;
    bool consumed;
  };
  const Case cases[] = {
      {"escape press and release", {keyEvent(SDL_KEYDOWN, SDLK_ESCAPE), keyEvent(SDL_KEYUP, SDLK_ESCAPE)}, 1, true},
      {"platform back key", {keyEvent(SDL_KEYDOWN, SDLK_AC_BACK)}, 1, true},
      {"held escape repeats",
       {keyEvent(SDL_KEYDOWN, SDLK_ESCAPE), keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 1), keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 1)},
       1,
       true},
      {"two presses", {keyEvent(SDL_KEYDOWN, SDLK_ESCAPE), keyEvent(SDL_KEYDOWN, SDLK_ESCAPE)}, 2, true},
      {"other keys", {keyEvent(SDL_KEYDOWN, SDLK_a), keyEvent(SDL_KEYDOWN, SDLK_RETURN)}, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int backs = 0;
    // Declared after backs, so it is destroyed first, while the counter its lambda refers to still
    // exists.
    Connection conn = device.backSignal.add([&] { ++backs; });
    // Key repeats and the release are consumed as well, although only a fresh press raises the
    // signal.
    for (const auto& e : c.events) EXPECT_EQ(device.handleEvent(e), c.consumed);
    EXPECT_EQ(backs, c.backs);
  }
}

TEST_F(DeviceTest, FocusChangesRaiseActivateAndDeactivateOncePerChange) {
  int activations = 0, deactivations = 0;
  Connection a = device.activateSignal.add([&] { ++activations; });
  Connection d = device.deactivateSignal.add([&] { ++deactivations; });
  // Until the first focus event the state is unknown, which is neither active nor inactive.
  EXPECT_FALSE(device.active().has_value());

  // Only real changes count: the first gain activates, the second is ignored, the first loss
  // deactivates, the second is ignored, the move has no effect, and the last gain activates again.
  // That makes 2 activations and 1 deactivation.
  const SDL_WindowEventID sequence[] = {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_GAINED,
                                        SDL_WINDOWEVENT_FOCUS_LOST,   SDL_WINDOWEVENT_FOCUS_LOST,
                                        SDL_WINDOWEVENT_MOVED,        SDL_WINDOWEVENT_FOCUS_GAINED};
  for (auto id : sequence) EXPECT_FALSE(device.handleEvent(windowEvent(id)));
  EXPECT_EQ(activations, 2);
  EXPECT_EQ(deactivations, 1);
  EXPECT_EQ(device.active(), true);

  SDL_Event background{};
  // Going to the background while active counts as a deactivation, just like losing focus.
  background.type = SDL_APP_DIDENTERBACKGROUND;
  device.handleEvent(background);
  EXPECT_EQ(deactivations, 2);
}

TEST_F(DeviceTest, WindowSettingsWaitForTheWindowAndIgnoreOtherWindows) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  using WindowPtr = std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)>;
  WindowPtr ours(SDL_CreateWindow("t", 0, 0, 64, 64, SDL_WINDOW_HIDDEN), &SDL_DestroyWindow);
  WindowPtr other(SDL_CreateWindow("u", 0, 0, 64, 64, SDL_WINDOW_HIDDEN), &SDL_DestroyWindow);
  ASSERT_TRUE(ours && other) << SDL_GetError();

  // Both settings are made before there is a window, so the checks after setWindow show that they
  // were remembered and applied.
  device.keepAwake(true);
  device.setFullScreen(true);
  device.setWindow(ours.get());
  EXPECT_TRUE(device.keepingAwake());
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  EXPECT_NE(SDL_GetWindowFlags(ours.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  device.setFullScreen(false);
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so a zero here rules out
  // both full-screen modes.
  EXPECT_EQ(SDL_GetWindowFlags(ours.get()) & SDL_WINDOW_FULLSCREEN, 0u);
  device.keepAwake(false);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());

  int activations = 0;
  Connection a = device.activateSignal.add([&] { ++activations; });
  device.handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED, SDL_GetWindowID(other.get())));
  EXPECT_EQ(activations, 0);
  device.handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED, SDL_GetWindowID(ours.get())));
  EXPECT_EQ(activations, 1);

  // Device must let go of the window before it is destroyed, and both windows must be gone before
  // the video subsystem shuts down. Resetting the pointers here also keeps their destructors from
  // running after SDL_QuitSubSystem.
  device.setWindow(nullptr);
  ours.reset();
  other.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(DeviceTest, NetworkMonitorReportsEachChangeOnTheEngineClock) {
  bool linkUp = true;
  // linkUp is captured by reference, so changing it below alters what the next check sees. The
  // loopback is always up, which leaves eth0 to decide the status.
  device.setInterfaceSource([&] {
    std::vector<NetworkInterface> list{{"lo", true, true, {{"127.0.0.1", "IPv4", 8}}}};
    list.push_back({"eth0", linkUp, false, {{"192.0.2.2", "IPv4", 24}}});
    return list;
  });
  std::vector<NetworkStatus> seen;
  Connection c = device.networkStatusSignal.add([&](NetworkStatus s) { seen.push_back(s); });

  device.startNetworkMonitor(3.0);
  EXPECT_TRUE(seen.empty());  // the first check runs on the next frame
  runFrames(1);
  EXPECT_EQ(seen, std::vector<NetworkStatus>{NetworkStatus::Available});

  linkUp = false;
  // 180 frames make up the 3 s interval, so one frame advances the clock by 1/60 s. The 179 frames
  // here plus the single one below reach the second check exactly.
  runFrames(179);  // just short of 3 s
  EXPECT_EQ(seen.size(), 1u);
  runFrames(1);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen.back(), NetworkStatus::Unavailable);
  EXPECT_EQ(device.networkStatus(), NetworkStatus::Unavailable);

  // 600 frames are 10 s, long enough for several checks that all find the same status.
  runFrames(600);  // unchanged: nothing more
  EXPECT_EQ(seen.size(), 2u);

  device.stopNetworkMonitor();
  linkUp = true;
  // The link is up again, so a monitor still running would have reported Available within these
  // frames.
  runFrames(600);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_FALSE(device.networkMonitorRunning());
}

TEST_F(DeviceTest, OnlyLoopbackMeansNoNetwork) {
  // An interface counts only if it is active, is not the loopback and has an address; each entry
  // here fails one of these.
  device.setInterfaceSource([] {
    return std::vector<NetworkInterface>{{"lo", true, true, {{"127.0.0.1", "IPv4", 8}}},
                                         {"eth0", true, false, {}}};  // up, but no address yet
  });
  device.startNetworkMonitor();
  runFrames(1);
  EXPECT_EQ(device.networkStatus(), NetworkStatus::Unavailable);
}

TEST_F(DeviceTest, SystemInterfacesIncludeTheLoopback) {
  const auto list = device.networkInterfaces();
  auto lo = std::find_if(list.begin(), list.end(), [](const NetworkInterface& n) { return n.name == "lo"; });
  // Must be an ASSERT, as going on would dereference the end iterator.
  ASSERT_NE(lo, list.end());
  EXPECT_TRUE(lo->loopback);
  EXPECT_TRUE(lo->active);
  auto v4 = std::find_if(lo->addresses.begin(), lo->addresses.end(),
                         [](const InterfaceAddress& a) { return a.address == "127.0.0.1"; });
  ASSERT_NE(v4, lo->addresses.end());
  EXPECT_EQ(v4->ipVersion, "IPv4");
  EXPECT_EQ(v4->prefixLength, 8);
}

TEST_F(DeviceTest, OsMakerNamesTheKernel) {
  EXPECT_FALSE(device.osMaker().empty());
#ifdef __linux__
  EXPECT_EQ(device.osMaker(), "Linux");
#endif
}

TEST_F(DeviceTest, QuitIsRequestedOnceUntilReset) {
  int quits = 0;
  Connection c = device.quitSignal.add([&] { ++quits; });
  EXPECT_FALSE(device.quitRequested());
  device.quit();
  // A second request raises no further signal, so a quit listener runs its work once; only reset()
  // clears the request.
  device.quit();
  EXPECT_TRUE(device.quitRequested());
  EXPECT_EQ(quits, 1);
  device.reset();
  EXPECT_FALSE(device.quitRequested());
}

}  // namespace
}  // namespace engine
