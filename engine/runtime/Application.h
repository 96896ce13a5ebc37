#pragma once
// The main loop on one thread: input, then network polling, timers, frame callbacks and
// animation, then the render of the GPU stage and the overlay stage above it.

#include <SDL.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Painter.h"
#include "engine/display/RenderBackend.h"
#include "engine/display/Stage.h"
#include "engine/runtime/AppOptions.h"
#include "engine/runtime/WindowFit.h"
#include "engine/runtime/FrameRecorder.h"
#include "engine/runtime/PartialPresent.h"
#include "engine/runtime/FadeBlend.h"
#include "engine/runtime/UpperLayer.h"
#include "engine/signal/Signal.h"

namespace engine {

class Application {
 public:
  explicit Application(const AppOptions& options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The application that is running, or null.
  static Application* current();

  const AppOptions& options() const { return options_; }
  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  // The GPU display list, and the overlay drawn above it.
  const StagePtr& stage() const { return stage_; }
  const StagePtr& overlay() const { return overlay_; }
  SDL_Window* window() const { return window_; }
  // Where the stage sits in the window; window points of input events map through it.
  WindowFit& windowFit() { return fit_; }
  SDL_Renderer* renderer() const { return renderer_; }

  // Runs frames until quit() or the frame limit; returns the process exit code.
  int run();
  // One frame: input, poll hooks, timers, frame callbacks, animation, render.
  void step();
  void quit() { quitting_ = true; }
  bool quitting() const { return quitting_; }
  long frame() const { return frames_; }

  // Writes the stage as it is now (a headless run draws the picture for it).
  bool screenshot(const std::string& path);
  const RenderStats& stats() const { return stats_; }
  // Frames drawn whole by laying the kept picture of what did not change over what did.
  long upperFrames() const { return upperFrames_; }
  // OpenGL frames drawn as a mix of the kept pictures with and without the picture fading.
  long fadeFrames() const { return fadeFrames_; }
  // Frames whose picture was drawn (rasterised), and frames left as they were.
  long drawnFrames() const { return drawnFrames_; }
  long skippedFrames() const { return frames_ - drawnFrames_; }
  // Stage pixels drawn anew and sent to the window, over all frames: a frame that differs from
  // the one on screen in a few places draws and presents only those rectangles.
  long long presentedPixels() const { return presentedPixels_; }
  // True when an OpenGL window shows a frame's changed rectangles alone, without a buffer swap.
  bool presentsInPart() const { return partial_ != nullptr; }
  // The rectangles the last drawn frame was drawn in; empty when it was drawn whole.
  const std::vector<SDL_Rect>& lastDamage() const { return damage_; }
  // A picture taken next, headless, is drawn whole again.
  void setRaster(AppOptions::Raster raster) {
    options_.raster = raster;
    pictureStale_ = true;
    lastShown_ = nullptr;
  }

  // Feeds a touch as the input stage would: the overlay first where it has something touchable.
  void injectTouch(int id, TouchPhase phase, float x, float y);
  // Typed text (from the input method, or a test).
  void injectText(const std::string& text);
  void injectKey(SDL_Keycode key);

  // Every SDL event, before the loop handles it (device services listen here).
  Signal<const SDL_Event&> eventSignal;
  Signal<const std::string&> textSignal;
  Signal<SDL_Keycode> keyDownSignal;
  // Once per frame after timers, with the frame's step in seconds.
  Signal<double> frameSignal;
  // Extra animators advanced after the frame callbacks (the jugglers register here).
  Signal<double> animateSignal;

 private:
  void processEvents();
  void render();
  // The walk of both stages into the painter.
  void walk();
  // Draws the current stages into the renderer.
  void rasterise();
  // Draws a window's frame: only where it differs from the one on screen when it can.
  void present(const FrameRecorder& record);
  // Software renderer, a frame that differs from the one on screen beneath quads that stay as
  // they are: draws what lies beneath them and lays the kept picture of them over it. False when
  // the frame is to be drawn whole instead.
  bool presentBeneathUpper(const FrameRecorder& record);
  // Software renderer: whether frames are compared by the whole pixels copies are drawn at.
  bool copiesAsDrawn() const;
  // Where the kept picture of the quads above can stand in for them: the quads from there on
  // (the frame's count when none can), with the rectangles where the frame is drawn again whole
  // over it. Counts the frames drawn whole in a row above the same quads, and makes the picture
  // once they are two.
  int upperFrom(const FrameRecorder& record, bool gpu, std::vector<SDL_Rect>& again);
  int blendsAgain(const FrameRecorder& record, int first, std::vector<SDL_Rect>& again) const;
  // OpenGL window: the same into the window's buffer, at the renderer's scale.
  bool drawBeneathUpperGpu(const FrameRecorder& record);
  // OpenGL window, a frame that differs from the one on screen only in one quad's alpha: draws the
  // mix of the kept pictures with and without that quad (made once the same quad faded over two
  // frames drawn whole in a row). False when the frame is to be drawn otherwise.
  // With sent set, the mix went to the window around the GL library (see PartialPresent::put)
  // and only the rectangles drawn again whole are in the buffer.
  bool drawFadeGpu(const FrameRecorder& record, bool& sent);
  // The picture of the stage kept between frames (GPU renderers, whose window buffer is not
  // kept); null on the software renderer, whose window surface keeps its pixels.
  SDL_Texture* keptPicture();
  // Draws an OpenGL window's frame into its buffer, which is never swapped, and shows it in part.
  void presentInPlace(const FrameRecorder& record);
  // Whether a window at this scale can be drawn in part.
  static bool wholePixels(float sx, float sy);
  // A rectangle of the stage in the window's pixels, the stage at viewport, at this scale.
  static SDL_Rect windowRect(const SDL_Rect& r, const SDL_Rect& viewport, float sx, float sy);
  // Appends the frame counters to the frame log, once a second.
  void logFrames();
  // In a window: waits for an event or the next refresh, whichever comes first.
  void waitForNextFrame();
  AppOptions options_;
  std::string error_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless target
  WindowFit fit_;
  std::unique_ptr<SdlBackend> backend_;
  std::unique_ptr<Painter> painter_;
  // A window's frames are recorded to be compared with the one on screen.
  FrameRecorder recordA_, recordB_;
  FrameRecorder* lastShown_ = nullptr;
  bool redrawNeeded_ = true;  // the window was exposed or resized
  bool softwareWindow_ = false;
  SDL_Texture* kept_ = nullptr;
  SDL_Point keptSize_{0, 0};
  std::vector<SDL_Rect> damage_;
  // The quads above what changed, kept as a picture once they stayed the same over two frames
  // drawn whole in a row (upperTail_ quads, upperStreak_ frames).
  UpperLayer upper_;
  int upperTail_ = 0, upperStreak_ = 0;
  long upperFrames_ = 0;
  std::vector<SDL_Rect> upperAgain_;
  FadeBlend fade_;
  int fadeQuad_ = -1, fadeStreak_ = 0;
  long fadeFrames_ = 0;
  // An OpenGL window that shows rectangles of its buffer without swapping it; the buffer holds
  // the last frame shown only while it was not swapped since.
  std::unique_ptr<PartialPresent> partial_;
  bool windowBufferKept_ = false;
  SDL_Point swappedSize_{0, 0};  // the window's size in pixels at the last swap
  std::vector<SDL_Rect> shown_;
  long long presentedPixels_ = 0;
  bool pictureStale_ = true;  // headless: the target does not hold the current stages
  long drawnFrames_ = 0;
  std::uint64_t frameStartTicks_ = 0;
  double refreshSeconds_ = 1.0 / 60.0;
  StagePtr stage_;
  StagePtr overlay_;
  RenderStats stats_;
  std::map<int, Stage*> touchOwner_;
  bool quitting_ = false;
  bool mouseDown_ = false;
  long frames_ = 0;
  struct CloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, CloseFile> frameLog_;
  std::uint64_t nextLogTicks_ = 0;
};

}  // namespace engine
