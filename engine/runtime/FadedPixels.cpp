/*
 * Keeps the finished surface pixels of one fading quad, a buffer for each alpha seen, so that a
 * repeated alpha is copied instead of drawn. keep() stores what the surface holds after a draw and
 * put() writes it back. Both go through fits(), and a frame that does not fit makes keep() start
 * over.
 */
#include "engine/runtime/FadedPixels.h"

#include <cstring>

namespace engine {

namespace {
// 16 MB of pixels at most.
constexpr std::size_t kMostPixels = std::size_t{4} << 20;

// Runs are laid end to end in the buffer: lengths 10, 5 and 20 start at 0, 10 and 15. All bounds
// are checked before the lock, so false means f was never called.
template <typename F>
bool eachRun(const std::vector<SdlBackend::RowRun>& runs, SDL_Surface* surface, int x, int y, F&& f) {
  if (!surface || surface->format->BytesPerPixel != 4) return false;
  for (const auto& r : runs)
    if (x + r.x < 0 || y + r.y < 0 || x + r.x + r.n > surface->w || y + r.y >= surface->h) return false;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  std::size_t at = 0;
  for (const auto& r : runs) {
    auto* row = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y + r.y) * surface->pitch +
                static_cast<std::ptrdiff_t>(x + r.x) * 4;
    f(row, at, static_cast<std::size_t>(r.n));
    at += static_cast<std::size_t>(r.n);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return true;
}
}  // namespace

void FadedPixels::clear() {
  for (auto& v : byAlpha_) std::vector<std::uint32_t>().swap(v);
  quad_ = -1;
  kept_ = pixels_ = 0;
  frame_ = FrameRecorder();
}

bool FadedPixels::fits(const FrameRecorder& frame, int q, const std::vector<SdlBackend::RowRun>& runs) const {
  if (quad_ < 0 || q != quad_) return false;
  std::size_t n = 0;
  for (const auto& r : runs) n += static_cast<std::size_t>(r.n);
  return n == pixels_ && (frame.fadingQuad(frame_) == q || frame.sameAs(frame_));
}

bool FadedPixels::put(const FrameRecorder& frame, int q, const std::vector<SdlBackend::RowRun>& runs,
                      SDL_Surface* surface, int x, int y) const {
  if (!fits(frame, q, runs)) return false;
  const auto& px = byAlpha_[frame.quadAlpha(q)];
  // An alpha not kept yet has an empty buffer.
  if (px.size() != pixels_) return false;
  return eachRun(runs, surface, x, y, [&](std::uint8_t* row, std::size_t at, std::size_t n) {
    std::memcpy(row, px.data() + at, n * 4);
  });
}

// Nothing here flushes the renderer, so queued draws must already have reached the surface.
void FadedPixels::keep(const FrameRecorder& frame, int q, const std::vector<SdlBackend::RowRun>& runs,
                       SDL_Surface* surface, int x, int y) {
  if (!fits(frame, q, runs)) {
    clear();
    frame_ = frame;
    quad_ = q;
    for (const auto& r : runs) pixels_ += static_cast<std::size_t>(r.n);
  }
  auto& px = byAlpha_[frame.quadAlpha(q)];
  // Once full, new alphas are refused and the old ones stay: with 500000 pixels each, eight fit
  // and a ninth would pass 4194304.
  if (px.size() == pixels_ || kept_ + pixels_ > kMostPixels) return;
  px.resize(pixels_);
  if (eachRun(runs, surface, x, y, [&](std::uint8_t* row, std::size_t at, std::size_t n) {
        std::memcpy(px.data() + at, row, n * 4);
      }))
    kept_ += pixels_;
  else
    std::vector<std::uint32_t>().swap(px);
}

}  // namespace engine
