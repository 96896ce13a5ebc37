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
}

void SdlBackend::beginFrame(int, int, std::uint32_t clearColor) {
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, (clearColor >> 16) & 0xff, (clearColor >> 8) & 0xff, clearColor & 0xff, 0xff);
  SDL_RenderClear(renderer_);
}

void SdlBackend::draw(TextureData* texture, const SDL_Vertex* vertices, int numVertices, const int* indices,
                      int numIndices, BlendMode mode, const Rectangle* clip) {
  SDL_Texture* t = texture ? texture->sdlTexture(renderer_) : nullptr;
  if (texture && !t) return;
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
  if (software_ && numVertices % 4 == 0) {
    softwareGeometry(texture, vertices, numVertices);
    SDL_RenderGeometry(renderer_, t, soft_.data(), static_cast<int>(soft_.size()), softIndices_.data(),
                       static_cast<int>(softIndices_.size()));
    return;
  }
  SDL_RenderGeometry(renderer_, t, vertices, numVertices, indices, numIndices);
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

void SdlBackend::endFrame() { SDL_RenderSetClipRect(renderer_, nullptr); }

}  // namespace engine
