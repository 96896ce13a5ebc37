#pragma once
// A frame whose only change from the one on screen is one quad's alpha (a picture fading over
// what lies beneath) drawn, on a GPU renderer, as a mix of two kept pictures: the frame with that
// quad at full alpha and the frame without it. Normal blending is linear in what lies beneath, so
// the frame at alpha a is a / 255 of the one and the rest of the other, to a level's rounding (none where nothing
// above the fading quad covers it: there the mix rounds as the blend does). The
// mix is worked out on the CPU and copied in one pass without blending, where drawing the frame
// takes a pass per full-stage picture (a software GL rasterises each on the CPU). Where the quads
// above the fading one blend with it, the frame is drawn again whole (see blended()).

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/runtime/FrameRecorder.h"
#include "engine/runtime/UpperLayer.h"

namespace engine {

class FadeBlend {
 public:
  FadeBlend() = default;
  ~FadeBlend();
  FadeBlend(const FadeBlend&) = delete;
  FadeBlend& operator=(const FadeBlend&) = delete;

  // Whether the pictures are kept for frame, which fades quad q.
  bool holds(const FrameRecorder& frame, int q) const;
  // Draws frame without quad q and with it at full alpha into pictures of width x height pixels
  // (the stage at the renderer's scale) and reads them back; false when that cannot be done.
  bool build(SdlBackend& backend, const FrameRecorder& frame, int q, int width, int height);
  // Lays the mix at alpha over the stage in the renderer's current target.
  bool draw(SDL_Renderer* renderer, Uint8 alpha);
  // The mix at alpha, width() x height() pixels of 0xffRRGGBB, in a buffer of its own.
  const std::uint32_t* mixed(Uint8 alpha);
  int width() const { return width_; }
  int height() const { return height_; }
  // Rectangles where the quads above the fading one blend with what lies beneath.
  const std::vector<SDL_Rect>& blended() const { return above_.blended(); }
  void clear();

  // Each colour byte of out as an 8-bit blend of with at alpha over without works it out (each
  // of the two products over 255 rounded, then added; a software GL's blend), a byte the two share
  // kept as it is; the fourth byte 255.
  static void mix(const std::uint32_t* without, const std::uint32_t* with, std::uint32_t* out, int n, Uint8 alpha);

 private:
  bool readFrame(SdlBackend& backend, const FrameRecorder& frame, std::vector<std::uint32_t>& out);
  FrameRecorder frame_;
  int quad_ = -1;
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> without_, with_, mixedPixels_;
  SDL_Texture* target_ = nullptr;
  SDL_Texture* mixed_ = nullptr;
  SDL_Renderer* owner_ = nullptr;
  UpperLayer above_;
};

}  // namespace engine
