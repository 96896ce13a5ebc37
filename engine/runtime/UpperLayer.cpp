/*
 * Keeps the quads of a frame from a given index on as a finished picture, in one of two forms. The
 * software form draws them over black and over white, takes the difference as what shows through,
 * and sorts each row into spans that are drawn over or blended; just the former are later copied
 * into a surface. The GPU form draws them once into a premultiplied texture that is laid over with
 * blending. Both mark blended pixels in coarse tiles, which become rectangles. first_ is -1 from
 * the start of a build until its last step, so a failed build leaves a picture that is refused.
 */
#include "engine/runtime/UpperLayer.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// The colour bytes of the formats a layer is made in; the fourth byte is alpha or unused.
constexpr std::uint32_t kColour = 0x00ffffff;

// In these four formats the colour fills the low three bytes, which build's per-byte subtraction
// and the kColour mask rely on; the order of red and blue does not matter.
bool layerFormat(std::uint32_t f) {
  return f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_BGR888 ||
         f == SDL_PIXELFORMAT_ABGR8888;
}
}  // namespace

UpperLayer::~UpperLayer() { clear(); }

// Must run while the renderer that made target_ still exists, since SDL destroys a renderer's
// textures along with it.
void UpperLayer::clear() {
  if (target_) SDL_DestroyTexture(target_);
  target_ = nullptr;
  owner_ = nullptr;
  first_ = -1;
  // Swapping with an empty temporary gives the pixel memory back, where clear() would keep the
  // capacity.
  std::vector<std::uint32_t>().swap(over_);
  std::vector<std::uint32_t>().swap(through_);
  spans_.clear();
  rowSpans_.clear();
  blended_.clear();
  exposed_.clear();
  blendedRuns_.clear();
}

// Turns the spans into runs by walking the gaps between them. In a row 10 wide with a drawn-over
// span at 2 to 4 and a blended one at 5 to 6, the exposed runs are 0 to 1 and 5 to 9, and the
// blended run is 5 to 6.
void UpperLayer::findRuns() {
  exposed_.clear();
  blendedRuns_.clear();
  const int w = width_;
  for (int y = 0; y < height_; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * w;
    // Joins a piece to the last run when they touch. The row is compared too, or a run ending at
    // column 5 of one row would absorb one starting at column 5 of the next.
    auto expose = [&](int x, int n) {
      if (n <= 0) return;
      if (!exposed_.empty() && exposed_.back().y == y && exposed_.back().x + exposed_.back().n == x)
        exposed_.back().n += n;
      else
        exposed_.push_back(SdlBackend::RowRun{y, x, n, row + static_cast<std::size_t>(x)});
    };
    int at = 0;
    for (int s = rowSpans_[static_cast<std::size_t>(y)]; s < rowSpans_[static_cast<std::size_t>(y) + 1]; ++s) {
      const Span& span = spans_[static_cast<std::size_t>(s)];
      expose(at, span.x - at);
      if (span.blended) {
        expose(span.x, span.n);
        blendedRuns_.push_back(SdlBackend::RowRun{y, span.x, span.n, row + static_cast<std::size_t>(span.x)});
      }
      at = span.x + span.n;
    }
    expose(at, w - at);
  }
}

// Rounds up so that a partial tile at the edge counts: a stage 100 wide gets 7 columns, the last
// covering 96 to 111.
void UpperLayer::startTiles() {
  tileCols_ = (frame_.width() + kTile - 1) / kTile;
  const int rows = (frame_.height() + kTile - 1) / kTile;
  tiles_.assign(static_cast<std::size_t>(tileCols_) * rows, 0);
}

void UpperLayer::finishTiles() {
  // Runs of blended tiles along each row; a run of the same columns in the row below lengthens it.
  blended_.clear();
  const int rows = tileCols_ ? static_cast<int>(tiles_.size()) / tileCols_ : 0;
  // Holding just the row directly above keeps a rectangle from growing across a row of tiles where
  // its columns were not marked.
  std::vector<std::size_t> open;  // runs of the row above, by index into blended_
  for (int ty = 0; ty < rows; ++ty) {
    std::vector<std::size_t> now;
    for (int tx = 0; tx < tileCols_;) {
      if (!tiles_[static_cast<std::size_t>(ty * tileCols_ + tx)]) {
        ++tx;
        continue;
      }
      int end = tx;
      while (end < tileCols_ && tiles_[static_cast<std::size_t>(ty * tileCols_ + end)]) ++end;
      const SDL_Rect run{tx * kTile, ty * kTile, (end - tx) * kTile, kTile};
      // An index equal to the size means no run above matches, and is also where the new rectangle
      // lands when pushed.
      std::size_t at = blended_.size();
      for (std::size_t i : open)
        if (blended_[i].x == run.x && blended_[i].w == run.w) at = i;
      if (at < blended_.size()) blended_[at].h += kTile;
      else blended_.push_back(run);
      now.push_back(at);
      tx = end;
    }
    open.swap(now);
  }
  // Edge tiles can reach past the stage, so the rectangles are cut back to it.
  const SDL_Rect stage{0, 0, frame_.width(), frame_.height()};
  for (auto& r : blended_) SDL_IntersectRect(&r, &stage, &r);
}

// Compares how many quads lie from first on, not the indexes, so the number beneath may change: 40
// quads kept from 30 can match 43 from 33, if the last 10 are shared.
bool UpperLayer::holds(const FrameRecorder& frame, int first) const {
  if (first_ < 0 || frame.quads() - first != frame_.quads() - first_) return false;
  return frame.sharedTail(frame_) >= frame.quads() - first;
}

bool UpperLayer::build(SdlBackend& backend, const FrameRecorder& frame, int first, std::uint32_t format) {
  first_ = -1;
  SDL_Renderer* r = backend.renderer();
  const int w = frame.width(), h = frame.height();
  if (!layerFormat(format) || w <= 0 || h <= 0) return false;
  if (target_ && (gpu_ || owner_ != r || format_ != format || w != width_ || h != height_)) clear();
  gpu_ = false;
  if (!target_) {
    target_ = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target_) return false;
    owner_ = r;
    format_ = format;
  }
  width_ = w;
  height_ = h;
  const std::size_t n = static_cast<std::size_t>(w) * h;
  over_.resize(n);
  through_.resize(n);
  // The caller's target is put back below whether or not the passes succeed.
  SDL_Texture* old = SDL_GetRenderTarget(r);
  bool ok = SDL_SetRenderTarget(r, target_) == 0;
  for (int pass = 0; ok && pass < 2; ++pass) {
    const Uint8 c = pass == 0 ? 0 : 255;
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, c, c, c, 255);
    SDL_RenderClear(r);
    // Both passes replay the same quads, so the background is the one thing that differs between
    // the two readings.
    frame.replayQuads(backend, first, frame.quads());
    SDL_RenderSetClipRect(r, nullptr);
    std::uint32_t* out = pass == 0 ? over_.data() : through_.data();
    ok = SDL_RenderReadPixels(r, nullptr, format, out, w * 4) == 0;
  }
  SDL_SetRenderTarget(r, old);
  if (!ok) return false;
  // Over white less over black is what shows of the pixel beneath, per colour byte.
  frame_ = frame;
  // The grid is sized from frame_, so this has to follow the copy above and precede the first
  // markBlended.
  startTiles();
  spans_.clear();
  // One entry more than there are rows, so that the last row also has an end index.
  rowSpans_.assign(static_cast<std::size_t>(h) + 1, 0);
  for (int y = 0; y < h; ++y) {
    rowSpans_[static_cast<std::size_t>(y)] = static_cast<int>(spans_.size());
    std::uint32_t* black = over_.data() + static_cast<std::size_t>(y) * w;
    std::uint32_t* white = through_.data() + static_cast<std::size_t>(y) * w;
    for (int x = 0; x < w; ++x) {
      std::uint32_t shows = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        const int b = static_cast<int>((black[x] >> shift) & 0xff), wh = static_cast<int>((white[x] >> shift) & 0xff);
        // Over black 128 and over white 255 gives 127, a blend; 200 and 200 gives 0, drawn over; 0
        // and 255 gives 255, untouched. A negative difference is held at 0, as its sign bits would
        // spill into the other bytes.
        shows |= static_cast<std::uint32_t>(std::max(0, wh - b)) << shift;
      }
      white[x] = shows;
      const bool untouched = shows == kColour && (black[x] & kColour) == 0;
      if (untouched) continue;
      const bool blended = shows != 0;
      if (blended) markBlended(x, y);
      // The check against rowSpans_ keeps a span from continuing one of the previous row that
      // happened to end at this column.
      if (!spans_.empty() && spans_.back().blended == blended && spans_.back().x + spans_.back().n == x &&
          static_cast<int>(spans_.size()) > rowSpans_[static_cast<std::size_t>(y)])
        spans_.back().n++;
      else
        spans_.push_back(Span{x, 1, blended});
    }
  }
  rowSpans_[static_cast<std::size_t>(h)] = static_cast<int>(spans_.size());
  finishTiles();
  // Reads the finished row index, so it comes after the closing entry is set. Afterwards through_
  // is no longer needed, while over_ stays as the source for layOver.
  findRuns();
  std::vector<std::uint32_t>().swap(through_);
  first_ = first;
  return true;
}

// Here width and height are texture pixels, while the quads and the blended rectangles stay in
// stage units; the two are converted both ways below.
bool UpperLayer::buildGpu(SdlBackend& backend, const FrameRecorder& frame, int first, int width, int height) {
  first_ = -1;
  SDL_Renderer* r = backend.renderer();
  if (width <= 0 || height <= 0 || frame.width() <= 0 || frame.height() <= 0) return false;
  if (target_ && (!gpu_ || owner_ != r || width != width_ || height != height_)) clear();
  gpu_ = true;
  exposed_.clear();
  blendedRuns_.clear();
  if (!target_) {
    target_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target_) return false;
    owner_ = r;
    format_ = SDL_PIXELFORMAT_ARGB8888;
    width_ = width;
    height_ = height;
  }
  SDL_Texture* old = SDL_GetRenderTarget(r);
  if (SDL_SetRenderTarget(r, target_) != 0) return false;
  SDL_RenderSetScale(r, static_cast<float>(width) / static_cast<float>(frame.width()),
                     static_cast<float>(height) / static_cast<float>(frame.height()));
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  // Cleared to alpha 0, so that pixels no quad touches add nothing and let all of what lies
  // beneath through.
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  SDL_RenderClear(r);
  backend.setPremultiplied(true);
  frame.replayQuads(backend, first, frame.quads());
  backend.setPremultiplied(false);
  SDL_RenderSetClipRect(r, nullptr);
  // Where the picture is neither clear nor opaque it is a blend: read back once per picture.
  over_.resize(static_cast<std::size_t>(width) * height);
  const bool read = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, over_.data(), width * 4) == 0;
  SDL_SetRenderTarget(r, old);
  if (!read) return false;
  frame_ = frame;
  startTiles();
  const float toStageX = static_cast<float>(frame.width()) / static_cast<float>(width);
  const float toStageY = static_cast<float>(frame.height()) / static_cast<float>(height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t a = over_[static_cast<std::size_t>(y) * width + x] >> 24;
      // Maps the texture pixel back to its stage pixel: with a stage 800 wide in a texture of
      // 1200, x 601 becomes 400, in tile column 25. The minimum keeps rounding from stepping past
      // the last column or row.
      if (a != 0 && a != 255)
        markBlended(std::min(frame.width() - 1, static_cast<int>(static_cast<float>(x) * toStageX)),
                    std::min(frame.height() - 1, static_cast<int>(static_cast<float>(y) * toStageY)));
    }
  std::vector<std::uint32_t>().swap(over_);
  finishTiles();
  // Colour already multiplied by alpha: laid over as colour plus what shows through beneath.
  SDL_SetTextureBlendMode(target_, SDL_ComposeCustomBlendMode(
                                       SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                       SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
  first_ = first;
  return true;
}

void UpperLayer::layOverGpu(SDL_Renderer* renderer) const {
  if (first_ < 0 || !gpu_ || !target_) return;
  SDL_RenderSetClipRect(renderer, nullptr);
  // The destination is in stage units, so the renderer's current scale sizes the picture.
  const SDL_Rect stage{0, 0, frame_.width(), frame_.height()};
  SDL_RenderCopy(renderer, target_, nullptr, &stage);
}

// A picture reaching past the right or bottom edge is cut, but a negative offset draws nothing at
// all.
void UpperLayer::layOver(SDL_Surface* surface, int x0, int y0) const {
  if (first_ < 0 || gpu_ || !surface || surface->format->BytesPerPixel != 4) return;
  const int h = std::min(height_, surface->h - y0);
  const int w = std::min(width_, surface->w - x0);
  if (x0 < 0 || y0 < 0 || w <= 0 || h <= 0) return;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  for (int y = 0; y < h; ++y) {
    // The pitch counts bytes, so the row is found in bytes before the cast, and x0 is then added
    // in pixels.
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                 static_cast<std::ptrdiff_t>(y0 + y) * surface->pitch) + x0;
    const std::uint32_t* over = over_.data() + static_cast<std::size_t>(y) * width_;
    for (int s = rowSpans_[static_cast<std::size_t>(y)]; s < rowSpans_[static_cast<std::size_t>(y) + 1]; ++s) {
      const Span& span = spans_[static_cast<std::size_t>(s)];
      const int end = std::min(span.x + span.n, w);
      // Blended spans are left alone, for the caller to draw again through the rectangles of
      // blended().
      if (span.blended || end <= span.x) continue;
      // A window's fourth byte is unused; a surface with alpha keeps its own.
      if (!surface->format->Amask)
        std::memcpy(row + span.x, over + span.x, static_cast<std::size_t>(end - span.x) * 4);
      else
        for (int x = span.x; x < end; ++x) row[x] = (over[x] & kColour) | (row[x] & ~kColour);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

}  // namespace engine
