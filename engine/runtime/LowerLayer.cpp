/*
 * Copies the stage's pixels between an SDL surface and a packed buffer, and remembers the frame,
 * quad count, size and pixel format they were taken with. restore() checks the format but not the
 * frame, so holds() has to be asked first. A negative count_ marks the layer empty.
 */
#include "engine/runtime/LowerLayer.h"

#include <algorithm>
#include <cstring>

namespace engine {

void LowerLayer::clear() {
  count_ = -1;
  // Swapping with a temporary gives the memory back; the vector's own clear() would keep its
  // capacity.
  std::vector<std::uint32_t>().swap(pixels_);
  frame_ = FrameRecorder();
}

bool LowerLayer::holds(const FrameRecorder& frame, int count, std::uint32_t format) const {
  return count_ >= 0 && count == count_ && format == format_ && frame.width() == width_ &&
         frame.height() == height_ && frame.sharedHead(frame_) >= count;
}

bool LowerLayer::keep(const FrameRecorder& frame, int count, SDL_Surface* surface, int x, int y) {
  // Emptied first, so that a refusal below cannot leave older pixels passing for this frame's.
  count_ = -1;
  const int w = frame.width(), h = frame.height();
  if (!surface || surface->format->BytesPerPixel != 4 || count <= 0 || w <= 0 || h <= 0 || x < 0 || y < 0 ||
      x + w > surface->w || y + h > surface->h)
    return false;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  // Rows lie here without padding, while the surface's are pitch bytes apart, hence one copy per
  // row.
  pixels_.resize(static_cast<std::size_t>(w) * h);
  for (int row = 0; row < h; ++row)
    std::memcpy(pixels_.data() + static_cast<std::size_t>(row) * w,
                static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y + row) * surface->pitch +
                    static_cast<std::ptrdiff_t>(x) * 4,
                static_cast<std::size_t>(w) * 4);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  frame_ = frame;
  width_ = w;
  height_ = h;
  format_ = surface->format->format;
  count_ = count;
  return true;
}

void LowerLayer::restore(SDL_Surface* surface, int x, int y, const SDL_Rect& rect) const {
  // Bytes go back unconverted, so the format must match exactly.
  if (count_ < 0 || !surface || surface->format->BytesPerPixel != 4 || surface->format->format != format_) return;
  SDL_Rect r;
  // A stage 550 wide at x 100 on a surface 600 wide is cut to 500 columns.
  const SDL_Rect stage{0, 0, std::min(width_, surface->w - x), std::min(height_, surface->h - y)};
  if (x < 0 || y < 0 || !SDL_IntersectRect(&rect, &stage, &r)) return;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  for (int row = r.y; row < r.y + r.h; ++row)
    std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y + row) * surface->pitch +
                    static_cast<std::ptrdiff_t>(x + r.x) * 4,
                pixels_.data() + static_cast<std::size_t>(row) * width_ + r.x, static_cast<std::size_t>(r.w) * 4);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

}  // namespace engine
