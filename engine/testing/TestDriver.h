#pragma once
// Drives an application in-process for tests: frames on the fixed clock, objects found by a path of
// names, taps, drags, typed text, texts read back, screenshots and frame statistics.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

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
  // Runs frames until the condition holds; false when maxFrames or the real-time cap pass first.
  bool runUntil(const std::function<bool()>& condition, int maxFrames = 600, double maxRealSeconds = 10.0);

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
  std::unique_ptr<Application> app_;
};

}  // namespace engine
