#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/display/RenderBackend.h"
#include "engine/display/TextureData.h"
#include "engine/display/UprightCopy.h"

namespace engine {

namespace {
// floor(x / 255) for every x up to 255 * 255, in each 16-bit lane: x * 32897 / 2^23.
inline __m128i divide255(__m128i x) {
  return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Four pixels of full source alpha blended at alpha, as the tables below do one: each byte
// floor(s * a / 255) + floor(d * (255 - a) / 255); the fourth byte's source counts as 255.
inline __m128i blendFour(__m128i source, __m128i target, __m128i alpha, __m128i rest, __m128i fourth) {
  const __m128i zero = _mm_setzero_si128();
  source = _mm_or_si128(source, fourth);
  const __m128i sLo = _mm_unpacklo_epi8(source, zero), sHi = _mm_unpackhi_epi8(source, zero);
  const __m128i dLo = _mm_unpacklo_epi8(target, zero), dHi = _mm_unpackhi_epi8(target, zero);
  const __m128i lo = _mm_add_epi16(divide255(_mm_mullo_epi16(sLo, alpha)), divide255(_mm_mullo_epi16(dLo, rest)));
  const __m128i hi = _mm_add_epi16(divide255(_mm_mullo_epi16(sHi, alpha)), divide255(_mm_mullo_epi16(dHi, rest)));
  return _mm_packus_epi16(lo, hi);
}

// 1: red in the third byte, 2: in the first; 0: another layout. The fourth byte is alpha or unused.
int channelOrder(Uint32 f) {
  return f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888   ? 1
         : f == SDL_PIXELFORMAT_BGR888 || f == SDL_PIXELFORMAT_ABGR8888 ? 2
                                                                        : 0;
}

// Where a copy of the texture's src, one texel to one pixel, lands on the software renderer's
// target surface, for a copy the backend writes there itself: the destination (to) and what of
// it the clip and the surface let show (cut, empty when nothing). False when the backend cannot
// write it (a render target set, a scale, a scaled or fractional copy, channels in another order
// than the target's, another pixel size); format is the texture's.
bool landsOnTarget(SDL_Renderer* renderer, SDL_Surface* target, SDL_Texture* t, const SDL_Rect& src,
                   const SDL_FRect& dst, const SDL_Rect* clip, Uint32& format, SDL_Rect& to, SDL_Rect& cut) {
  if (!target || SDL_GetRenderTarget(renderer) || target->format->BytesPerPixel != 4) return false;
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer, &sx, &sy);
  auto whole = [](float v) { return v == std::floor(v); };
  if (sx != 1.0f || sy != 1.0f || !whole(dst.x) || !whole(dst.y) || dst.w != static_cast<float>(src.w) ||
      dst.h != static_cast<float>(src.h))
    return false;
  if (SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr) != 0) return false;
  if (channelOrder(format) == 0 || channelOrder(format) != channelOrder(target->format->format)) return false;
  SDL_Rect viewport{0, 0, 0, 0};
  SDL_RenderGetViewport(renderer, &viewport);
  to = SDL_Rect{viewport.x + static_cast<int>(dst.x), viewport.y + static_cast<int>(dst.y), src.w, src.h};
  SDL_Rect bounds{0, 0, target->w, target->h};
  cut = SDL_Rect{0, 0, 0, 0};
  if (clip) {
    const SDL_Rect c{viewport.x + clip->x, viewport.y + clip->y, clip->w, clip->h};
    if (!SDL_IntersectRect(&bounds, &c, &bounds)) return true;
  }
  if (!SDL_IntersectRect(&to, &bounds, &cut)) cut = SDL_Rect{0, 0, 0, 0};
  return true;
}

// A picture with an alpha channel copied unblended into a window's surface without one: SDL does
// it a pixel at a time (each the source with its fourth byte cleared); this does the same four
// pixels at a time. False when it cannot (SDL copies it).
bool copyOpaqueOnTarget(SDL_Renderer* renderer, SDL_Surface* target, SDL_Texture* t, const SDL_Rect& src,
                        const SDL_FRect& dst, const SDL_Rect* clip) {
  Uint32 format = 0;
  SDL_Rect to, cut;
  if (!landsOnTarget(renderer, target, t, src, dst, clip, format, to, cut)) return false;
  if (!SDL_ISPIXELFORMAT_ALPHA(format) || target->format->Amask != 0) return false;
  if (cut.w <= 0 || cut.h <= 0) return true;
  void* pixels = nullptr;
  int pitch = 0;
  SDL_RenderFlush(renderer);
  if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return false;
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) {
    SDL_UnlockTexture(t);
    return false;
  }
  const __m128i colour = _mm_set1_epi32(0x00ffffff);
  for (int y = 0; y < cut.h; ++y) {
    const auto* in = static_cast<const Uint8*>(pixels) + static_cast<std::ptrdiff_t>(src.y + cut.y - to.y + y) * pitch +
                     static_cast<std::ptrdiff_t>(src.x + cut.x - to.x) * 4;
    auto* out = static_cast<Uint8*>(target->pixels) + static_cast<std::ptrdiff_t>(cut.y + y) * target->pitch +
                static_cast<std::ptrdiff_t>(cut.x) * 4;
    int x = 0;
    for (; x + 4 <= cut.w; x += 4, in += 16, out += 16)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                       _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)), colour));
    for (; x < cut.w; ++x, in += 4, out += 4) {
      Uint32 v;
      std::memcpy(&v, in, 4);
      v &= 0x00ffffffu;
      std::memcpy(out, &v, 4);
    }
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  SDL_UnlockTexture(t);
  return true;
}

SDL_BlendMode toSdl(BlendMode m) {
  switch (m) {
    case BlendMode::Add: return SDL_BLENDMODE_ADD;
    case BlendMode::None: return SDL_BLENDMODE_NONE;
    default: return SDL_BLENDMODE_BLEND;
  }
}
}  // namespace

SDL_BlendMode SdlBackend::blendMode(BlendMode m) const {
  if (!premultiplied_ || (m != BlendMode::Normal && m != BlendMode::Auto)) return toSdl(m);
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD);
}

SdlBackend::SdlBackend(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  copyUpright_ = software_;
}

void SdlBackend::beginFrame(int, int, std::uint32_t clearColor) {
  if (!rasterise_) return;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, (clearColor >> 16) & 0xff, (clearColor >> 8) & 0xff, clearColor & 0xff, 0xff);
  SDL_RenderClear(renderer_);
}

void SdlBackend::draw(TextureData* texture, const SDL_Vertex* vertices, int numVertices, const int* indices,
                      int numIndices, BlendMode mode, const Rectangle* clip) {
  SDL_Texture* t = texture ? texture->sdlTexture(renderer_) : nullptr;
  if ((texture && !t) || !rasterise_) return;
  if (t) SDL_SetTextureBlendMode(t, blendMode(mode));
  if (clip) {
    SDL_Rect r{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
               static_cast<int>(std::ceil(clip->width)), static_cast<int>(std::ceil(clip->height))};
    if (r.w <= 0 || r.h <= 0) return;
    SDL_RenderSetClipRect(renderer_, &r);
    hasClip_ = true;
    clip_ = r;
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
    hasClip_ = false;
  }
  SDL_SetRenderDrawBlendMode(renderer_, blendMode(mode));
  if (numVertices % 4 != 0 || (!software_ && !copyUpright_)) {
    SDL_RenderGeometry(renderer_, t, vertices, numVertices, indices, numIndices);
    return;
  }
  if (!copyUpright_) {
    geometry(t, texture, vertices, numVertices);
    return;
  }
  // Runs of quads that cannot be copied go out together as triangles, in drawing order.
  int pending = 0;
  for (int q = 0; q < numVertices; q += 4) {
    if (!copyQuad(t, texture, vertices + q, false)) continue;
    if (q > pending) geometry(t, texture, vertices + pending, q - pending);
    copyQuad(t, texture, vertices + q, true);
    pending = q + 4;
  }
  if (pending < numVertices) geometry(t, texture, vertices + pending, numVertices - pending);
}

void SdlBackend::geometry(SDL_Texture* t, TextureData* texture, const SDL_Vertex* vertices, int numVertices) {
  if (software_) {
    softwareGeometry(texture, vertices, numVertices);
    SDL_RenderGeometry(renderer_, t, soft_.data(), static_cast<int>(soft_.size()), softIndices_.data(),
                       static_cast<int>(softIndices_.size()));
    return;
  }
  softIndices_.clear();
  for (int b = 0; b < numVertices; b += 4) softIndices_.insert(softIndices_.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
  SDL_RenderGeometry(renderer_, t, vertices, numVertices, softIndices_.data(), static_cast<int>(softIndices_.size()));
}

bool uprightCopy(const TextureData* texture, const SDL_Vertex* q, SDL_Rect& src, SDL_FRect& dst) {
  const SDL_Vertex &tl = q[0], &tr = q[1], &bl = q[2], &br = q[3];
  if (!texture || tl.position.y != tr.position.y || bl.position.y != br.position.y ||
      tl.position.x != bl.position.x || tr.position.x != br.position.x || tr.position.x <= tl.position.x ||
      bl.position.y <= tl.position.y)
    return false;
  auto sameColor = [](const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  };
  if (!sameColor(tl.color, tr.color) || !sameColor(tl.color, bl.color) || !sameColor(tl.color, br.color)) return false;
  if (tl.color.r != 255 || tl.color.g != 255 || tl.color.b != 255) return false;
  if (tl.tex_coord.y != tr.tex_coord.y || bl.tex_coord.y != br.tex_coord.y || tl.tex_coord.x != bl.tex_coord.x ||
      tr.tex_coord.x != br.tex_coord.x || tr.tex_coord.x <= tl.tex_coord.x || bl.tex_coord.y <= tl.tex_coord.y)
    return false;
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  const float sx0 = tl.tex_coord.x * w, sy0 = tl.tex_coord.y * h, sx1 = tr.tex_coord.x * w, sy1 = bl.tex_coord.y * h;
  auto whole = [](float v) { return std::fabs(v - std::round(v)) < 0.01f; };
  if (!whole(sx0) || !whole(sy0) || !whole(sx1) || !whole(sy1)) return false;
  src = SDL_Rect{static_cast<int>(std::lround(sx0)), static_cast<int>(std::lround(sy0)),
                 static_cast<int>(std::lround(sx1 - sx0)), static_cast<int>(std::lround(sy1 - sy0))};
  dst = SDL_FRect{tl.position.x, tl.position.y, tr.position.x - tl.position.x, bl.position.y - tl.position.y};
  return true;
}

// With draw false, only says whether the quad can be copied. A quad can when its corners make an
// upright rectangle (top-left, top-right, bottom-left, bottom-right, not mirrored), its texture
// coordinates an upright rectangle of whole texels, and its four colours are one: white for a
// texture (the alpha goes to the copy), any colour for a plain rectangle.
bool SdlBackend::copyQuad(SDL_Texture* t, TextureData* texture, const SDL_Vertex* q, bool draw) {
  const SDL_Vertex &tl = q[0], &tr = q[1], &bl = q[2], &br = q[3];
  if (tl.position.y != tr.position.y || bl.position.y != br.position.y || tl.position.x != bl.position.x ||
      tr.position.x != br.position.x || tr.position.x <= tl.position.x || bl.position.y <= tl.position.y)
    return false;
  auto sameColor = [](const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  };
  if (!sameColor(tl.color, tr.color) || !sameColor(tl.color, bl.color) || !sameColor(tl.color, br.color)) return false;
  const SDL_FRect dst{tl.position.x, tl.position.y, tr.position.x - tl.position.x, bl.position.y - tl.position.y};
  if (!texture) {
    if (draw) {
      SDL_SetRenderDrawColor(renderer_, tl.color.r, tl.color.g, tl.color.b, tl.color.a);
      // An opaque colour blended gives itself; the software renderer's blended fill costs many
      // times the plain one (a full-screen backdrop).
      SDL_BlendMode mode = SDL_BLENDMODE_NONE;
      const bool plain = software_ && tl.color.a == 255 && SDL_GetRenderDrawBlendMode(renderer_, &mode) == 0 &&
                         mode == SDL_BLENDMODE_BLEND;
      if (plain) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_RenderFillRectF(renderer_, &dst);
      if (plain) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    return true;
  }
  SDL_Rect src;
  SDL_FRect same;
  if (!uprightCopy(texture, q, src, same)) return false;
  if (draw) {
    SDL_SetTextureAlphaMod(t, tl.color.a);
    // Blending an opaque picture at full alpha gives its own pixels; the software renderer's
    // blending copy, stretched above all (a nine-slice's centre across a panel), costs many times
    // the plain copy.
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    const bool plain = software_ && tl.color.a == 255 && SDL_GetTextureBlendMode(t, &mode) == 0 &&
                       mode == SDL_BLENDMODE_BLEND &&
                       (texture->gpuOpaque() || texture->isOpaque(src.x, src.y, src.w, src.h));
    if (plain) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    const bool direct = plain && copyOpaqueOnTarget(renderer_, target_, t, src, dst, hasClip_ ? &clip_ : nullptr);
    const bool blended = !plain && software_ && SDL_GetTextureBlendMode(t, &mode) == 0 && mode == SDL_BLENDMODE_BLEND &&
                         (tl.color.a < 255 ? blendFadedCopy(t, src, dst, tl.color.a, hasClip_ ? &clip_ : nullptr)
                                           : copyInBands(t, texture, src, dst));
    if (!blended && !direct) SDL_RenderCopyF(renderer_, t, &src, &dst);
    if (plain) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Triangles take their alpha from the vertices alone.
    SDL_SetTextureAlphaMod(t, 255);
  }
  return true;
}

bool SdlBackend::copyInBands(SDL_Texture* t, TextureData* texture, const SDL_Rect& src, const SDL_FRect& dst) {
  // One texel to one pixel only: a band of a scaled copy would be sampled afresh from its edge.
  if (dst.w != static_cast<float>(src.w) || dst.h != static_cast<float>(src.h) || dst.x != std::floor(dst.x) ||
      dst.y != std::floor(dst.y))
    return false;
  // The rows the clip lets through, in the picture.
  int y0 = src.y, y1 = src.y + src.h;
  if (hasClip_) {
    y0 = std::max(y0, src.y + clip_.y - static_cast<int>(dst.y));
    y1 = std::min(y1, src.y + clip_.y + clip_.h - static_cast<int>(dst.y));
  }
  int x0 = src.x, x1 = src.x + src.w;
  if (hasClip_) {
    x0 = std::max(x0, src.x + clip_.x - static_cast<int>(dst.x));
    x1 = std::min(x1, src.x + clip_.x + clip_.w - static_cast<int>(dst.x));
  }
  if (y1 <= y0 || x1 <= x0) return true;
  // Bands of rows opaque across what shows go out as plain copies, the rest blended: a picture
  // opaque but for a few pixels (a backdrop's corner label) is mostly copied.
  int at = y0;
  while (at < y1) {
    const bool opaque = texture->isOpaque(x0, at, x1 - x0, 1);
    int end = at + 1;
    while (end < y1 && texture->isOpaque(x0, end, x1 - x0, 1) == opaque) ++end;
    const SDL_Rect part{x0, at, x1 - x0, end - at};
    const SDL_FRect to{dst.x + static_cast<float>(x0 - src.x), dst.y + static_cast<float>(at - src.y),
                       static_cast<float>(part.w), static_cast<float>(part.h)};
    // Into a window's surface the rows that blend are blended here: SDL's fast blend of a picture
    // in the window's order rounds up to two levels off what its blend of the RGBA picture gave.
    const bool ownBlend = !opaque && target_ && target_->format->Amask == 0;
    const bool done = opaque ? copyOpaqueOnTarget(renderer_, target_, t, part, to, hasClip_ ? &clip_ : nullptr)
                             : ownBlend && blendFadedCopy(t, part, to, 255, nullptr);
    if (!done) {
      SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_RenderCopyF(renderer_, t, &part, &to);
    }
    at = end;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return true;
}

bool SdlBackend::blendFadedCopy(SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& dst, Uint8 alpha,
                                 const SDL_Rect* clip) {
  Uint32 format = 0;
  SDL_Rect to, cut;
  if (!landsOnTarget(renderer_, target_, t, src, dst, clip, format, to, cut)) return false;
  if (cut.w <= 0 || cut.h <= 0) return true;
  const bool sourceAlpha = SDL_ISPIXELFORMAT_ALPHA(format);
  void* pixels = nullptr;
  int pitch = 0;
  SDL_RenderFlush(renderer_);
  if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return false;
  if (SDL_MUSTLOCK(target_) && SDL_LockSurface(target_) != 0) {
    SDL_UnlockTexture(t);
    return false;
  }
  // As SDL's own blend of a faded copy works it out (the source's alpha times the copy's, the
  // source times that, plus the target times the rest, each cut to a whole level), with tables
  // for the pixels of full alpha, nearly all of a backdrop's.
  Uint8 fromSource[256], fromTarget[256];
  for (int v = 0; v < 256; ++v) {
    fromSource[v] = static_cast<Uint8>(v * alpha / 255);
    fromTarget[v] = static_cast<Uint8>((255 - alpha) * v / 255);
  }
  const bool targetAlpha = target_->format->Amask != 0;
  const __m128i alpha16 = _mm_set1_epi16(alpha), rest16 = _mm_set1_epi16(static_cast<short>(255 - alpha));
  const __m128i fourth = _mm_set1_epi32(static_cast<int>(0xff000000u));
  const __m128i keep = targetAlpha ? _mm_set1_epi32(-1) : _mm_set1_epi32(0x00ffffff);
  for (int y = 0; y < cut.h; ++y) {
    const auto* in = static_cast<const Uint8*>(pixels) + static_cast<std::ptrdiff_t>(src.y + cut.y - to.y + y) * pitch +
                     static_cast<std::ptrdiff_t>(src.x + cut.x - to.x) * 4;
    auto* out = static_cast<Uint8*>(target_->pixels) + static_cast<std::ptrdiff_t>(cut.y + y) * target_->pitch +
                static_cast<std::ptrdiff_t>(cut.x) * 4;
    auto one = [&](const Uint8* p, Uint8* q) {
      if (!sourceAlpha || p[3] == 255) {
        q[0] = static_cast<Uint8>(fromSource[p[0]] + fromTarget[q[0]]);
        q[1] = static_cast<Uint8>(fromSource[p[1]] + fromTarget[q[1]]);
        q[2] = static_cast<Uint8>(fromSource[p[2]] + fromTarget[q[2]]);
        q[3] = targetAlpha ? static_cast<Uint8>(alpha + fromTarget[q[3]]) : 0;
        return;
      }
      const int a = p[3] * alpha / 255, rest = 255 - a;
      for (int c = 0; c < 3; ++c) q[c] = static_cast<Uint8>((a < 255 ? p[c] * a / 255 : p[c]) + rest * q[c] / 255);
      q[3] = targetAlpha ? static_cast<Uint8>(a + rest * q[3] / 255) : 0;
    };
    int x = 0;
    for (; x + 4 <= cut.w; x += 4, in += 16, out += 16) {
      const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
      // Four of full alpha at once; a group with any other goes pixel by pixel.
      if (sourceAlpha && _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(source, fourth), fourth)) != 0xffff) {
        for (int k = 0; k < 16; k += 4) one(in + k, out + k);
        continue;
      }
      const __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                       _mm_and_si128(blendFour(source, target, alpha16, rest16, fourth), keep));
    }
    for (; x < cut.w; ++x, in += 4, out += 4) one(in, out);
  }
  if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
  SDL_UnlockTexture(t);
  return true;
}

// SDL's software rasteriser (2.26) crashes on large textured triangles and reads the texel at
// u = 1 past the picture's edge. Quads are cut into tiles of at most kTile pixels and texture
// coordinates kept half a texel inside. Painter sends quads only: 4 vertices each, in the order
// top-left, top-right, bottom-left, bottom-right.
void SdlBackend::softwareGeometry(TextureData* texture, const SDL_Vertex* v, int n) {
  constexpr float kTile = 256.0f;
  soft_.clear();
  softIndices_.clear();
  const float mu = texture ? 1.0f - 0.5f / texture->width() : 1.0f;
  const float mv = texture ? 1.0f - 0.5f / texture->height() : 1.0f;
  auto lerp = [](const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    SDL_Vertex r;
    r.position.x = a.position.x + (b.position.x - a.position.x) * t;
    r.position.y = a.position.y + (b.position.y - a.position.y) * t;
    r.tex_coord.x = a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t;
    r.tex_coord.y = a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t;
    r.color.r = static_cast<Uint8>(a.color.r + (b.color.r - a.color.r) * t);
    r.color.g = static_cast<Uint8>(a.color.g + (b.color.g - a.color.g) * t);
    r.color.b = static_cast<Uint8>(a.color.b + (b.color.b - a.color.b) * t);
    r.color.a = static_cast<Uint8>(a.color.a + (b.color.a - a.color.a) * t);
    return r;
  };
  for (int q = 0; q + 3 < n; q += 4) {
    const SDL_Vertex& tl = v[q];
    const SDL_Vertex& tr = v[q + 1];
    const SDL_Vertex& bl = v[q + 2];
    const SDL_Vertex& br = v[q + 3];
    float minX = std::min({tl.position.x, tr.position.x, bl.position.x, br.position.x});
    float maxX = std::max({tl.position.x, tr.position.x, bl.position.x, br.position.x});
    float minY = std::min({tl.position.y, tr.position.y, bl.position.y, br.position.y});
    float maxY = std::max({tl.position.y, tr.position.y, bl.position.y, br.position.y});
    const int nx = std::clamp(static_cast<int>(std::ceil((maxX - minX) / kTile)), 1, 64);
    const int ny = std::clamp(static_cast<int>(std::ceil((maxY - minY) / kTile)), 1, 64);
    const int base = static_cast<int>(soft_.size());
    for (int j = 0; j <= ny; ++j) {
      const float ty = static_cast<float>(j) / ny;
      SDL_Vertex left = lerp(tl, bl, ty), right = lerp(tr, br, ty);
      for (int i = 0; i <= nx; ++i) {
        SDL_Vertex p = lerp(left, right, static_cast<float>(i) / nx);
        p.tex_coord.x = std::clamp(p.tex_coord.x, 0.0f, mu);
        p.tex_coord.y = std::clamp(p.tex_coord.y, 0.0f, mv);
        soft_.push_back(p);
      }
    }
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        int a = base + j * (nx + 1) + i, b = a + 1, c = a + nx + 1, d = c + 1;
        softIndices_.insert(softIndices_.end(), {a, b, c, b, d, c});
      }
  }
}

void SdlBackend::endFrame() {
  if (rasterise_) SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace engine
