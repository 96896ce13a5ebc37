#include "engine/display/TextureData.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

TextureStats& TextureStats::getInstance() {
  static TextureStats instance;
  return instance;
}

void TextureStats::releaseAllGpu() {
  auto copy = gpuResident;
  for (TextureData* t : copy) t->releaseGpu();
  gpuResident.clear();
}

TextureData::TextureData(int w, int h, SDL_Surface* s, bool target)
    : width_(w), height_(h), surface_(s), renderTarget_(target), id_(TextureStats::getInstance().nextId++) {
  auto& st = TextureStats::getInstance();
  st.liveTextures++;
  st.liveBytes += static_cast<long long>(byteSize());
  if (surface_) st.surfaceBytes += static_cast<long long>(byteSize());
}

TextureData::~TextureData() {
  auto& st = TextureStats::getInstance();
  st.liveTextures--;
  st.liveBytes -= static_cast<long long>(byteSize());
  if (surface_) st.surfaceBytes -= static_cast<long long>(byteSize());
  releaseGpu();
  if (surface_) SDL_FreeSurface(surface_);
}

void TextureData::markDirty() {
  dirty_ = true;
  TextureStats::getInstance().pixelChanges++;
}

std::shared_ptr<TextureData> TextureData::fromBytes(std::string_view bytes) {
  if (bytes.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_Load_RW(rw, 1);
  if (!s) return nullptr;
  return fromSurface(s);
}

std::shared_ptr<TextureData> TextureData::fromSurface(SDL_Surface* surface) {
  if (!surface) return nullptr;
  SDL_Surface* s = surface;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!s) return nullptr;
  }
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  return std::shared_ptr<TextureData>(new TextureData(s->w, s->h, s, false));
}

std::shared_ptr<TextureData> TextureData::fromPixels(int width, int height, const std::uint8_t* rgba) {
  if (width <= 0 || height <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  SDL_LockSurface(s);
  for (int y = 0; y < height; ++y) {
    auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
    if (rgba)
      std::memcpy(row, rgba + static_cast<std::size_t>(y) * width * 4, static_cast<std::size_t>(width) * 4);
    else
      std::memset(row, 0, static_cast<std::size_t>(width) * 4);
  }
  SDL_UnlockSurface(s);
  return fromSurface(s);
}

std::shared_ptr<TextureData> TextureData::renderTarget(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  return std::shared_ptr<TextureData>(new TextureData(width, height, nullptr, true));
}

std::uint32_t TextureData::pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

SDL_Texture* TextureData::sdlTexture(SDL_Renderer* renderer) {
  if (!renderer) return nullptr;
  if (texture_ && owner_ != renderer) releaseGpu();
  if (!texture_) {
    if (renderTarget_) {
      texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
      if (texture_) {
        // Start transparent.
        SDL_Texture* old = SDL_GetRenderTarget(renderer);
        SDL_SetRenderTarget(renderer, texture_);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetRenderTarget(renderer, old);
      }
    } else {
      texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width_, height_);
    }
    if (!texture_) return nullptr;
    owner_ = renderer;
    dirty_ = true;
    TextureStats::getInstance().gpuResident.insert(this);
  }
  if (dirty_ && surface_) {
    SDL_UpdateTexture(texture_, nullptr, surface_->pixels, surface_->pitch);
  }
  dirty_ = false;
  return texture_;
}

void TextureData::releaseGpu() {
  if (texture_) {
    SDL_DestroyTexture(texture_);
    TextureStats::getInstance().gpuResident.erase(this);
  }
  texture_ = nullptr;
  owner_ = nullptr;
}

}  // namespace engine
