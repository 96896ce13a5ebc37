/*
 * Keeps two opaque pictures of a frame, one with a chosen quad at alpha 0 and one with it at 255,
 * and mixes them on the CPU for the alpha asked for. build() renders both through one target
 * texture and reads them back; draw() and mixed() then only run mix(), into a streaming texture or
 * a plain buffer. quad_ is -1 until a build succeeds, and holds(), draw() and mixed() refuse while
 * it is.
 */
#include "engine/runtime/FadeBlend.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// Rounded x / 255 for every x up to 255 * 255, in each 16-bit lane.
inline __m128i roundedBy255(__m128i x) {
  // The sums stay within 16 bits: 65025 + 127 is 65152, and adding 1 and 254 gives 65407, whose
  // high byte is 255. Around the half, 127 gives 0 and 128 gives 1.
  x = _mm_add_epi16(x, _mm_set1_epi16(127));
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
}  // namespace

FadeBlend::~FadeBlend() { clear(); }

void FadeBlend::clear() {
  if (target_) SDL_DestroyTexture(target_);
  if (mixed_) SDL_DestroyTexture(mixed_);
  target_ = mixed_ = nullptr;
  owner_ = nullptr;
  quad_ = -1;
  // Swapping with an empty vector releases the memory, which the vector's own clear() would keep.
  std::vector<std::uint32_t>().swap(without_);
  std::vector<std::uint32_t>().swap(with_);
  std::vector<std::uint32_t>().swap(mixedPixels_);
  above_.clear();
}

bool FadeBlend::holds(const FrameRecorder& frame, int q) const {
  // build() leaves the quad in frame_ at 255, so a frame at full alpha has no fading quad against
  // it and is matched by sameAs() instead.
  return quad_ >= 0 && q == quad_ && (frame.fadingQuad(frame_) == q || frame.sameAs(frame_));
}

bool FadeBlend::readFrame(SdlBackend& backend, const FrameRecorder& frame, std::vector<std::uint32_t>& out) {
  SDL_Renderer* r = backend.renderer();
  if (SDL_SetRenderTarget(r, target_) != 0) return false;
  // Set after the target, since SDL resets the scale for a texture target. A stage 320 wide in a
  // picture of 640 pixels is drawn at 2.
  SDL_RenderSetScale(r, static_cast<float>(width_) / static_cast<float>(frame.width()),
                     static_cast<float>(height_) / static_cast<float>(frame.height()));
  SDL_RenderSetClipRect(r, nullptr);
  const std::uint32_t c = frame.clearColor();
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, (c >> 16) & 0xff, (c >> 8) & 0xff, c & 0xff, 0xff);
  SDL_RenderClear(r);
  frame.replayQuads(backend, 0, frame.quads());
  SDL_RenderSetClipRect(r, nullptr);
  out.resize(static_cast<std::size_t>(width_) * height_);
  return SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), width_ * 4) == 0;
}

bool FadeBlend::build(SdlBackend& backend, const FrameRecorder& frame, int q, int width, int height) {
  // Reset first, so that a build failing at any later step leaves no quad marked as held.
  quad_ = -1;
  SDL_Renderer* r = backend.renderer();
  if (width <= 0 || height <= 0 || frame.width() <= 0 || q < 0 || q >= frame.quads()) return false;
  if ((target_ || mixed_) && (owner_ != r || width != width_ || height != height_)) clear();
  if (!target_) target_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!mixed_) mixed_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!target_ || !mixed_) {
    clear();
    return false;
  }
  owner_ = r;
  width_ = width;
  height_ = height;
  SDL_SetTextureBlendMode(mixed_, SDL_BLENDMODE_NONE);
  frame_ = frame;
  // The caller's target and scale are read before anything changes them and put back after the
  // drawing, even when it failed.
  SDL_Texture* old = SDL_GetRenderTarget(r);
  float sx = 1, sy = 1;
  SDL_RenderGetScale(r, &sx, &sy);
  // A quad at alpha 0 leaves what lies beneath as it is.
  frame_.setQuadAlpha(q, 0);
  bool ok = readFrame(backend, frame_, without_);
  frame_.setQuadAlpha(q, 255);
  ok = ok && readFrame(backend, frame_, with_);
  SDL_SetRenderTarget(r, old);
  SDL_RenderSetScale(r, sx, sy);
  ok = ok && above_.buildGpu(backend, frame_, q + 1, width, height);
  SDL_SetRenderTarget(r, old);
  SDL_RenderSetScale(r, sx, sy);
  if (!ok) return false;
  quad_ = q;
  return true;
}

// Null when nothing is built. The buffer is reused, so the next call overwrites the result and
// clear() frees it.
const std::uint32_t* FadeBlend::mixed(Uint8 alpha) {
  if (quad_ < 0) return nullptr;
  mixedPixels_.resize(without_.size());
  mix(without_.data(), with_.data(), mixedPixels_.data(), static_cast<int>(mixedPixels_.size()), alpha);
  return mixedPixels_.data();
}

bool FadeBlend::draw(SDL_Renderer* renderer, Uint8 alpha) {
  if (quad_ < 0 || renderer != owner_) return false;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(mixed_, nullptr, &pixels, &pitch) != 0) return false;
  // The locked texture's pitch may be more than width_ * 4 bytes, so rows are mixed one at a time.
  for (int y = 0; y < height_; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * width_;
    mix(without_.data() + at, with_.data() + at,
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch),
        width_, alpha);
  }
  SDL_UnlockTexture(mixed_);
  SDL_RenderSetClipRect(renderer, nullptr);
  // In stage units: the renderer's scale turns this into the picture's pixels.
  const SDL_Rect stage{0, 0, frame_.width(), frame_.height()};
  return SDL_RenderCopy(renderer, mixed_, nullptr, &stage) == 0;
}

void FadeBlend::mix(const std::uint32_t* without, const std::uint32_t* with, std::uint32_t* out, int n, Uint8 alpha) {
  const int rest = 255 - alpha;
  int x = 0;
  const __m128i a16 = _mm_set1_epi16(alpha), r16 = _mm_set1_epi16(static_cast<short>(rest));
  const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
  for (; x + 4 <= n; x += 4) {
    const __m128i p0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(without + x));
    const __m128i p1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(with + x));
    // The rounded parts are at most rest and alpha, so their sum never passes 255 and packing
    // loses nothing.
    const __m128i lo = _mm_add_epi16(roundedBy255(_mm_mullo_epi16(_mm_unpacklo_epi8(p0, zero), r16)),
                                     roundedBy255(_mm_mullo_epi16(_mm_unpacklo_epi8(p1, zero), a16)));
    const __m128i hi = _mm_add_epi16(roundedBy255(_mm_mullo_epi16(_mm_unpackhi_epi8(p0, zero), r16)),
                                     roundedBy255(_mm_mullo_epi16(_mm_unpackhi_epi8(p1, zero), a16)));
    // Bytes the two pictures share are kept as they are.
    const __m128i same = _mm_cmpeq_epi8(p0, p1);
    const __m128i mixed = _mm_or_si128(_mm_and_si128(same, p0), _mm_andnot_si128(same, _mm_packus_epi16(lo, hi)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(mixed, opaque));
  }
  // The last pixels, fewer than four, with the same arithmetic: 100 without and 200 with the quad
  // at alpha 64 give 75 + 50 = 125.
  for (; x < n; ++x) {
    std::uint32_t v = 0xff000000u;
    for (int shift = 0; shift < 24; shift += 8) {
      const int c0 = static_cast<int>((without[x] >> shift) & 0xff), c1 = static_cast<int>((with[x] >> shift) & 0xff);
      const int c = c0 == c1 ? c0 : std::min(255, (c0 * rest + 127) / 255 + (c1 * alpha + 127) / 255);
      v |= static_cast<std::uint32_t>(c) << shift;
    }
    out[x] = v;
  }
}

}  // namespace engine
