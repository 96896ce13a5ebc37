#pragma once
// What a frame draws above the quads that changed, kept as a picture between its own changes:
// when only something beneath it changes (a backdrop fading), the frame draws what lies beneath
// and lays this picture over it, instead of drawing every quad above again. For the software
// renderer: the quads above are drawn over black and over white into a target of the frame's own
// pixel format, which gives each pixel as a function of the pixel beneath it (drawn over,
// untouched, or a blend of the two), and that function is laid over the frame's surface. For a
// GPU renderer: the quads above are drawn into a texture with their colours multiplied by their
// alpha, which is laid over the frame as it is (colour plus what shows through of the pixel
// beneath).

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/display/RenderBackend.h"
#include "engine/runtime/FrameRecorder.h"

namespace engine {

class UpperLayer {
 public:
  UpperLayer() = default;
  ~UpperLayer();
  UpperLayer(const UpperLayer&) = delete;
  UpperLayer& operator=(const UpperLayer&) = delete;

  // Whether the picture holds the quads of frame from first on, unchanged.
  bool holds(const FrameRecorder& frame, int first) const;
  // Draws the quads of frame from first on into the picture, in the pixel format of the surface
  // it will be laid over (a 32-bit format with its colour in the low three bytes); false when
  // that cannot be done, and the picture is then empty.
  bool build(SdlBackend& backend, const FrameRecorder& frame, int first, std::uint32_t format);
  // Lays the picture over the frame's pixels, the stage's top left at (x, y) of the surface,
  // where it draws over them (the blended rectangles are drawn again whole).
  void layOver(SDL_Surface* surface, int x, int y) const;
  // GPU renderers: the same kept as a texture of width x height pixels (the stage at the
  // renderer's scale), and laid over what the renderer's target holds, blends and all.
  bool buildGpu(SdlBackend& backend, const FrameRecorder& frame, int first, int width, int height);
  void layOverGpu(SDL_Renderer* renderer) const;
  // Forgets the picture and its target (the renderer is going away).
  void clear();
  bool empty() const { return first_ < 0; }
  // Rectangles that hold every pixel where the picture is a blend with what lies beneath: the
  // frame is drawn again whole inside them, so that it shows what drawing it whole shows there.
  // Elsewhere the picture is exact: the pixel beneath, or one the quads above draw over.
  const std::vector<SDL_Rect>& blended() const { return blended_; }
  // Software: the runs of stage pixels the picture does not draw over (untouched or blended),
  // and those where it blends, row by row.
  const std::vector<SdlBackend::RowRun>& exposedRuns() const { return exposed_; }
  const std::vector<SdlBackend::RowRun>& blendedRuns() const { return blendedRuns_; }

 private:
  struct Span {
    int x, n;
    bool blended;  // else drawn over: the pixel beneath does not show
  };
  FrameRecorder frame_;
  int first_ = -1;
  int width_ = 0, height_ = 0;
  // Each pixel drawn over black, and how much of the pixel beneath shows through it, per colour
  // byte (255: all of it).
  std::vector<std::uint32_t> over_, through_;
  // Per row, the pixels the picture changes; rowSpans_[y] .. rowSpans_[y + 1] index spans_.
  std::vector<Span> spans_;
  std::vector<int> rowSpans_;
  std::vector<SDL_Rect> blended_;
  std::vector<SdlBackend::RowRun> exposed_, blendedRuns_;
  void findRuns();
  // Tiles of kTile pixels, set where a pixel is blended.
  std::vector<char> tiles_;
  int tileCols_ = 0;
  void startTiles();
  void markBlended(int x, int y) { tiles_[static_cast<std::size_t>(y / kTile * tileCols_ + x / kTile)] = 1; }
  void finishTiles();
  static constexpr int kTile = 16;
  bool gpu_ = false;
  SDL_Texture* target_ = nullptr;
  SDL_Renderer* owner_ = nullptr;
  std::uint32_t format_ = 0;
};

}  // namespace engine
