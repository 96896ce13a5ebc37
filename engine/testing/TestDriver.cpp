/*
 * Runs an application frame by frame on its fixed clock and injects input into it. runFrames,
 * runUntil and dragAt go through frame(), which first lets awaitExchanges wait for the servers on
 * this machine and then steps the application. The wait adds its real time to waitedSeconds_,
 * which runUntil takes off its own cap, and gaveUp_ keeps a failed wait from being repeated until
 * those exchanges end. Taps, keys and typed text run no frame of their own.
 */
#include "engine/testing/TestDriver.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <thread>

#include "engine/display/TextField.h"
#include "engine/net/NetActivity.h"
#include "engine/testing/RealTimeScale.h"

namespace engine {

TestDriver::TestDriver(AppOptions options) {
  // A bench may ask for a real window (under Xvfb, say) to measure what a window renderer holds.
  options.headless = !std::getenv("DORVANE_DRIVER_WINDOW");
  options.fixedClock = true;
  app_ = std::make_unique<Application>(options);
}

TestDriver::~TestDriver() = default;

void TestDriver::runFrames(int n) {
  for (int i = 0; i < n; ++i) frame();
}

bool TestDriver::runUntil(const std::function<bool()>& condition, int maxFrames, double maxRealSeconds) {
  const auto start = std::chrono::steady_clock::now();
  // waitedSeconds_ is a total over the driver's life, so only its growth from here on counts: 12 s
  // spent, 5 s of them waiting, count as 7 s against the cap.
  const double waitedBefore = waitedSeconds_;
  maxRealSeconds *= realTimeScale();
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    // The application was stepped even though the wait gave up, so the condition gets one last
    // look.
    if (!frame()) return condition();
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (spent - (waitedSeconds_ - waitedBefore) > maxRealSeconds) break;
  }
  return condition();
}

bool TestDriver::frame() {
  const bool answered = awaitExchanges();
  app_->step();
  return answered;
}

bool TestDriver::waitingOnServer() const {
  const std::size_t held = heldExchanges_ ? heldExchanges_() : 0;
  // Strictly more than held: with two in flight and two held nothing is awaited, while a third
  // starts the wait.
  return NetActivity::getInstance().localInFlight() > held;
}

bool TestDriver::awaitExchanges() {
  NetActivity& net = NetActivity::getInstance();
  if (!waitingOnServer()) {
    gaveUp_ = false;
    // A request held on purpose may have just been let go; its server thread needs a moment
    // to take it up again before the wait above can see it.
    if (net.localInFlight() > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    return true;
  }
  // After giving up, later frames neither wait nor report again; true keeps runUntil going, so
  // that the clock can reach the exchanges' own time-outs.
  if (gaveUp_) return true;
  const auto start = std::chrono::steady_clock::now();
  const double ceiling = exchangeCeiling_ * realTimeScale();
  double waited = 0.0;
  for (;;) {
    net.pump();
    waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!waitingOnServer()) break;
    if (waited > ceiling) {
      gaveUp_ = true;
      std::fprintf(stderr,
                   "TestDriver: a server on this machine left %zu exchange(s) unanswered for %.0f s of real "
                   "time; it looks hung. The clock runs on so that their own time-outs end them.\n",
                   net.localInFlight(), waited);
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  waitedSeconds_ += waited;
  return !gaveUp_;
}

DisplayObjectPtr TestDriver::findIn(const DisplayObjectPtr& root, std::string_view path) {
  DisplayObjectPtr at = root;
  while (at && !path.empty()) {
    auto slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (name.empty()) continue;
    DisplayObjectPtr found;
    std::deque<DisplayObjectPtr> queue{at};
    while (!queue.empty() && !found) {
      auto o = queue.front();
      queue.pop_front();
      auto c = std::dynamic_pointer_cast<DisplayObjectContainer>(o);
      if (!c) continue;
      // Children are compared when their parent leaves the queue, so the root itself never matches
      // and a shallower match beats a deeper one.
      for (auto& k : c->children()) {
        if (k->name() == name) {
          found = k;
          break;
        }
        queue.push_back(k);
      }
    }
    // The first match is final: if two objects are named a and only the second holds b, a/b gives
    // null.
    at = found;
  }
  return at;
}

DisplayObjectPtr TestDriver::find(std::string_view path) const {
  constexpr std::string_view kOverlay = "overlay:";
  if (path.starts_with(kOverlay)) return findIn(app_->overlay(), path.substr(kOverlay.size()));
  return findIn(app_->stage(), path);
}

bool TestDriver::tap(std::string_view path) { return tap(find(path)); }

bool TestDriver::tap(const DisplayObjectPtr& object) {
  if (!object) return false;
  Rectangle b = object->getBounds(nullptr);
  tapAt(b.x + b.width / 2, b.y + b.height / 2);
  return true;
}

void TestDriver::tapAt(float x, float y) {
  app_->injectTouch(0, TouchPhase::Began, x, y);
  app_->injectTouch(0, TouchPhase::Ended, x, y);
}

bool TestDriver::drag(const DisplayObjectPtr& object, float dx, float dy, int frames) {
  if (!object) return false;
  Rectangle b = object->getBounds(nullptr);
  dragAt(b.x + b.width / 2, b.y + b.height / 2, dx, dy, frames);
  return true;
}

void TestDriver::dragAt(float x, float y, float dx, float dy, int frames) {
  if (frames < 1) frames = 1;
  app_->injectTouch(0, TouchPhase::Began, x, y);
  // With dx = 100 and 4 frames the moves land at +25, +50, +75 and +100, each after a frame; the
  // end follows the last move with no frame between.
  for (int i = 1; i <= frames; ++i) {
    frame();
    app_->injectTouch(0, TouchPhase::Moved, x + dx * i / frames, y + dy * i / frames);
  }
  app_->injectTouch(0, TouchPhase::Ended, x + dx, y + dy);
}

void TestDriver::typeText(const std::string& text) { app_->injectText(text); }

void TestDriver::pressKey(SDL_Keycode key) { app_->injectKey(key); }

std::string TestDriver::textOf(std::string_view path) const {
  auto t = std::dynamic_pointer_cast<TextField>(find(path));
  return t ? t->text() : std::string{};
}

}  // namespace engine
