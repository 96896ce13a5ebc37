/*
 * Draws a frame's rectangles, reusing the pixels of an earlier identical draw where it can. draw()
 * gets a key for what the frame draws in a rectangle, looks it up by hash, and either copies the
 * kept rows into the surface or replays the quads and keeps the result. Kept pixels and keys share
 * one byte budget, and everything is dropped when the next entry would pass it.
 */
#include "engine/runtime/DrawnRects.h"

#include <cstring>

namespace engine {

namespace {
// Pixels kept in all, at most; past that the rectangles kept are forgotten and kept anew.
constexpr std::size_t kMostBytes = std::size_t{8} << 20;
// Rectangles larger than this are drawn, not kept.
constexpr long kMostPixels = 256 * 256;

std::uint64_t hashOf(const std::vector<std::uint8_t>& key) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::uint8_t b : key) h = (h ^ b) * 1099511628211ull;
  return h;
}

bool inside(const SDL_Rect& r, const SDL_Surface* s, int x, int y) {
  return r.x + x >= 0 && r.y + y >= 0 && r.x + x + r.w <= s->w && r.y + y + r.h <= s->h;
}

// Hands f each row's address, its offset in pixels and its length in bytes: in a rectangle 10
// wide, row 3 gets 30 and 40. False means the lock failed and f was never called.
template <typename F>
bool rows(SDL_Surface* s, const SDL_Rect& r, int x, int y, F&& f) {
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  for (int row = 0; row < r.h; ++row)
    f(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y + r.y + row) * s->pitch +
          static_cast<std::ptrdiff_t>(x + r.x) * 4,
      static_cast<std::size_t>(row) * r.w, static_cast<std::size_t>(r.w) * 4);
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return true;
}
}  // namespace

void DrawnRects::clear() {
  kept_.clear();
  bytes_ = 0;
}

int DrawnRects::draw(SdlBackend& backend, const FrameRecorder& frame, const std::vector<SDL_Rect>& rects,
                     SDL_Surface* surface, int x, int y) {
  SDL_Renderer* r = backend.renderer();
  int copied = 0;
  for (const SDL_Rect& rect : rects) {
    // drawsInside() comes last and fills key_, so key_ belongs to this rectangle only when
    // keepable is true.
    const bool keepable = surface && surface->format->BytesPerPixel == 4 && !SDL_GetRenderTarget(r) &&
                          static_cast<long>(rect.w) * rect.h <= kMostPixels && inside(rect, surface, x, y) &&
                          frame.drawsInside(rect, surface->format->format, key_);
    if (!keepable) {
      frame.replayInside(backend, {rect});
      continue;
    }
    const std::uint64_t h = hashOf(key_);
    const Kept* found = nullptr;
    // Different keys can share a hash, so the whole key is compared.
    for (auto [it, end] = kept_.equal_range(h); it != end && !found; ++it)
      if (it->second.key == key_) found = &it->second;
    if (found) {
      SDL_RenderFlush(r);
      const auto* px = found->pixels.data();
      if (rows(surface, rect, x, y, [&](std::uint8_t* row, std::size_t at, std::size_t n) { std::memcpy(row, px + at, n); })) {
        ++copied;
        continue;
      }
    }
    frame.replayInside(backend, {rect});
    // SDL batches draws, so the pixels are sure to be in the surface only after a flush.
    SDL_RenderFlush(r);
    const std::size_t n = static_cast<std::size_t>(rect.w) * rect.h;
    if (bytes_ + n * 4 + key_.size() > kMostBytes) clear();
    Kept k{key_, rect, std::vector<std::uint32_t>(n)};
    auto* px = k.pixels.data();
    if (!rows(surface, rect, x, y, [&](std::uint8_t* row, std::size_t at, std::size_t len) { std::memcpy(px + at, row, len); }))
      continue;
    bytes_ += n * 4 + key_.size();
    kept_.emplace(h, std::move(k));
  }
  return copied;
}

}  // namespace engine
