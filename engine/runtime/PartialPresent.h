#pragma once
// Shows parts of an OpenGL window's back buffer without a buffer swap, through GLX's copy of a
// sub-buffer (GLX_MESA_copy_sub_buffer): a frame that changed in a few places sends only those
// pixels to the screen, and the back buffer, never swapped, keeps its pixels for the next frame.
// Unavailable (and showing nothing) when the window is not a GLX window of the current context
// or the extension is missing: Wayland, EGL, other platforms, the software renderer.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

class PartialPresent {
 public:
  // Asks with the window's GL context current (a GL renderer made for the window).
  explicit PartialPresent(SDL_Window* window);
  ~PartialPresent();
  PartialPresent(const PartialPresent&) = delete;
  PartialPresent& operator=(const PartialPresent&) = delete;

  bool available() const { return copy_ != nullptr; }
  // Flushes what was drawn and copies these rectangles of the back buffer to the window (window
  // pixels, top-left origin; cut to the window). False when the X server refused a copy: the
  // buffer is then to be swapped, which makes the GL library take the window's size again.
  bool show(const std::vector<SDL_Rect>& rects) const;
  // Whether put() can send pictures to the window: its visual takes 0xRRGGBB pixels of 32 bits.
  bool puts() const { return putFormat_; }
  // Sends a picture of w x h pixels (0x..RRGGBB, pitch pixels a row) to the window at (x, y),
  // around the GL library: what the window shows there is no longer what its buffer holds.
  void put(const std::uint32_t* pixels, int w, int h, int pitch, int x, int y) const;

 private:
  // The platform's types stay in the source file.
  using Function = void (*)();
  SDL_Window* window_ = nullptr;
  void* display_ = nullptr;
  unsigned long drawable_ = 0;
  Function copy_ = nullptr;
  Function flush_ = nullptr;
  void* visual_ = nullptr;
  int depth_ = 0;
  void* gc_ = nullptr;
  bool putFormat_ = false;
};

}  // namespace engine
