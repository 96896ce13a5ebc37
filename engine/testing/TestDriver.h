#pragma once
// Drives an application in-process for tests: frames on the fixed clock, objects found by a path of
// names, taps, drags, typed text, texts read back, screenshots and frame statistics.
//
// Before each frame the driver waits on real time, the clock standing still, until every exchange
// with a server on this machine has been answered (or its connect completed), so that a server
// slowed by a loaded machine never meets a time-out or a frame cap that the fixed clock ran out
// meanwhile: on the fixed clock an answer comes in the frame after the request went out.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/runtime/Application.h"

namespace engine {

class TestDriver {
 public:
  // A headless application on the fixed clock; the options' headless flag is forced on.
  explicit TestDriver(AppOptions options = {});
  ~TestDriver();

  Application& app() { return *app_; }
  const StagePtr& stage() const { return app_->stage(); }
  const StagePtr& overlay() const { return app_->overlay(); }

  void runFrames(int n);
  // Runs frames until the condition holds; false when maxFrames or the real-time cap pass first,
  // or when a server did not answer within the exchange ceiling. Time spent waiting for answers
  // does not count against the cap.
  bool runUntil(const std::function<bool()>& condition, int maxFrames = 600, double maxRealSeconds = 10.0);

  // How many requests the test's server holds back on purpose (to make a time-out fire). Those
  // are not waited for: while nothing else is in flight, frames and the clock run on.
  void setHeldExchanges(std::function<std::size_t()> count) { heldExchanges_ = std::move(count); }
  // Real seconds an exchange may stay unanswered before the driver reports the server hung and
  // lets the clock run, so that the exchange's own time-out ends it.
  void setExchangeCeiling(double seconds) { exchangeCeiling_ = seconds; }

  // "a/b/c": each name is searched among the descendants of the previous match, breadth first;
  // the search starts at the GPU stage, or at the overlay for a path that starts with "overlay:".
  DisplayObjectPtr find(std::string_view path) const;
  template <typename T>
  std::shared_ptr<T> findAs(std::string_view path) const {
    return std::dynamic_pointer_cast<T>(find(path));
  }
  static DisplayObjectPtr findIn(const DisplayObjectPtr& root, std::string_view path);

  // Touch began and ended at the centre of the object's bounds on the stage. False if not found.
  bool tap(std::string_view path);
  bool tap(const DisplayObjectPtr& object);
  void tapAt(float x, float y);
  // Began at the centre, moved by (dx, dy) over the given frames, ended.
  bool drag(const DisplayObjectPtr& object, float dx, float dy, int frames = 10);
  void dragAt(float x, float y, float dx, float dy, int frames = 10);
  void typeText(const std::string& text);
  void pressKey(SDL_Keycode key);
  // The text of a text field found at the path (empty if none).
  std::string textOf(std::string_view path) const;

  bool screenshot(const std::string& path) { return app_->screenshot(path); }
  const RenderStats& stats() const { return app_->stats(); }

 private:
  // One frame, once the exchanges in flight have been answered; false when the wait gave up.
  bool frame();
  bool awaitExchanges();
  bool waitingOnServer() const;

  std::unique_ptr<Application> app_;
  std::function<std::size_t()> heldExchanges_;
  double exchangeCeiling_ = 30.0;
  // Set when the wait gave up; cleared once those exchanges have ended.
  bool gaveUp_ = false;
  double waitedSeconds_ = 0.0;
};

}  // namespace engine
