#include <algorithm>
#include <cmath>

#include "engine/display/RenderBackend.h"
#include "engine/display/TextureData.h"

namespace engine {

namespace {
SDL_BlendMode toSdl(BlendMode m) {
  switch (m) {
    case BlendMode::Add: return SDL_BLENDMODE_ADD;
    case BlendMode::None: return SDL_BLENDMODE_NONE;
    default: return SDL_BLENDMODE_BLEND;
  }
}
}  // namespace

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
  if (t) SDL_SetTextureBlendMode(t, toSdl(mode));
  if (clip) {
    SDL_Rect r{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
               static_cast<int>(std::ceil(clip->width)), static_cast<int>(std::ceil(clip->height))};
    if (r.w <= 0 || r.h <= 0) return;
    SDL_RenderSetClipRect(renderer_, &r);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  SDL_SetRenderDrawBlendMode(renderer_, toSdl(mode));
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
  if (tl.color.r != 255 || tl.color.g != 255 || tl.color.b != 255) return false;
  if (tl.tex_coord.y != tr.tex_coord.y || bl.tex_coord.y != br.tex_coord.y || tl.tex_coord.x != bl.tex_coord.x ||
      tr.tex_coord.x != br.tex_coord.x || tr.tex_coord.x <= tl.tex_coord.x || bl.tex_coord.y <= tl.tex_coord.y)
    return false;
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  const float sx0 = tl.tex_coord.x * w, sy0 = tl.tex_coord.y * h, sx1 = tr.tex_coord.x * w, sy1 = bl.tex_coord.y * h;
  auto whole = [](float v) { return std::fabs(v - std::round(v)) < 0.01f; };
  if (!whole(sx0) || !whole(sy0) || !whole(sx1) || !whole(sy1)) return false;
  if (draw) {
    const SDL_Rect src{static_cast<int>(std::lround(sx0)), static_cast<int>(std::lround(sy0)),
                       static_cast<int>(std::lround(sx1 - sx0)), static_cast<int>(std::lround(sy1 - sy0))};
    SDL_SetTextureAlphaMod(t, tl.color.a);
    // Blending an opaque picture at full alpha gives its own pixels; the software renderer's
    // blending copy, stretched above all (a nine-slice's centre across a panel), costs many times
    // the plain copy.
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    const bool plain = software_ && tl.color.a == 255 && SDL_GetTextureBlendMode(t, &mode) == 0 &&
                       mode == SDL_BLENDMODE_BLEND && texture->isOpaque(src.x, src.y, src.w, src.h);
    if (plain) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(renderer_, t, &src, &dst);
    if (plain) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Triangles take their alpha from the vertices alone.
    SDL_SetTextureAlphaMod(t, 255);
  }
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
