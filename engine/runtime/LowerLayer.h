#pragma once
// What a frame draws beneath the quads that changed, kept as the software target's own pixels:
// when a frame differs from the one on screen only from some quad on (a backdrop fading over the
// pictures beneath it), the quads before it draw what they drew last time, so their pixels are
// put back instead of clearing the stage and drawing them again. The pixels are read from the
// target itself after those quads were drawn there, so they are what drawing them gives, byte for
// byte, whatever path each quad took.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/runtime/FrameRecorder.h"

namespace engine {

class LowerLayer {
 public:
  // Whether the pixels are what frame's quads [0, count) draw over the cleared stage.
  bool holds(const FrameRecorder& frame, int count, std::uint32_t format) const;
  // Keeps the stage's pixels of surface (the stage's top left at x, y), which hold what frame's
  // quads [0, count) drew over the cleared stage; false when they cannot be read.
  bool keep(const FrameRecorder& frame, int count, SDL_Surface* surface, int x, int y);
  // Puts the kept pixels back inside rect (stage pixels, cut to the stage) of surface.
  void restore(SDL_Surface* surface, int x, int y, const SDL_Rect& rect) const;
  // The kept pixels, the stage's width a row.
  const std::uint32_t* pixels() const { return pixels_.data(); }
  void clear();
  bool empty() const { return count_ < 0; }

 private:
  FrameRecorder frame_;
  int count_ = -1;
  int width_ = 0, height_ = 0;
  std::uint32_t format_ = 0;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace engine
