#pragma once
// Software renderer: the rectangles of frames drawn in part, kept with what was drawn into them.
// An idle screen's animations come back to the same pictures again and again (a badge pulsing
// grows and shrinks through the same whole-pixel sizes), so a rectangle to be drawn again often
// gets exactly the draws it got before: the same quads, textures of the same pixels, clear
// colour and target format. Its pixels are then copied back instead of drawn.

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/runtime/FrameRecorder.h"

namespace engine {

class DrawnRects {
 public:
  // Draws frame inside each rectangle, or copies what the same draws gave there before, into
  // surface (the stage's top left at x, y), the renderer's target. Returns the rectangles copied.
  int draw(SdlBackend& backend, const FrameRecorder& frame, const std::vector<SDL_Rect>& rects, SDL_Surface* surface,
           int x, int y);
  void clear();

 private:
  struct Kept {
    std::vector<std::uint8_t> key;
    SDL_Rect rect;
    std::vector<std::uint32_t> pixels;
  };
  std::unordered_multimap<std::uint64_t, Kept> kept_;
  std::size_t bytes_ = 0;
  std::vector<std::uint8_t> key_;
};

}  // namespace engine
