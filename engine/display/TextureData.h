#pragma once
// The pixels of one root texture: a CPU-side RGBA surface and the GPU copy made on first draw.
// Render targets have only the GPU side.

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_set>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class TextureData {
 public:
  // Null when the bytes are not a picture SDL_image can decode (png, jpg).
  static std::shared_ptr<TextureData> fromBytes(std::string_view bytes);
  // Takes ownership of the surface; it is converted to RGBA32 when needed.
  static std::shared_ptr<TextureData> fromSurface(SDL_Surface* surface);
  // Straight-alpha RGBA bytes, 4 per pixel, row after row (nullptr gives transparent pixels).
  static std::shared_ptr<TextureData> fromPixels(int width, int height, const std::uint8_t* rgba);
  // A GPU-only texture that can be drawn into.
  static std::shared_ptr<TextureData> renderTarget(int width, int height);

  ~TextureData();
  TextureData(const TextureData&) = delete;
  TextureData& operator=(const TextureData&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  std::uint64_t id() const { return id_; }
  bool isRenderTarget() const { return renderTarget_; }
  // The RGBA32 surface (null for render targets). Call markDirty() after changing its pixels.
  SDL_Surface* surface() const { return surface_; }
  void markDirty();
  // Reads one pixel as 0xRRGGBBAA; 0 outside the picture or for render targets.
  std::uint32_t pixel(int x, int y) const;
  // The GPU copy for this renderer, created or refreshed on demand; null if the upload fails.
  SDL_Texture* sdlTexture(SDL_Renderer* renderer);
  // Drops the GPU copy (the renderer is going away).
  void releaseGpu();
  std::size_t byteSize() const { return static_cast<std::size_t>(width_) * height_ * 4; }

 private:
  TextureData(int w, int h, SDL_Surface* s, bool target);
  int width_;
  int height_;
  SDL_Surface* surface_;
  SDL_Texture* texture_ = nullptr;
  SDL_Renderer* owner_ = nullptr;
  bool renderTarget_;
  bool dirty_ = true;
  std::uint64_t id_;
};

// Counts of live root textures, read by tests and benchmarks.
class TextureStats {
 public:
  static TextureStats& getInstance();
  long liveTextures = 0;
  long long liveBytes = 0;
  // Bytes of the decoded pixels held on our side (the CPU surfaces), GPU copies apart.
  long long surfaceBytes = 0;
  std::uint64_t nextId = 1;
  // Counts changes made to pixels in place (a surface changed, a render target drawn into), so
  // that a frame of the same draws over the same textures can be known to look the same.
  std::uint64_t pixelChanges = 0;
  // Textures holding a GPU copy; all are released before a renderer is destroyed.
  std::unordered_set<TextureData*> gpuResident;
  void releaseAllGpu();

 private:
  TextureStats() = default;
};

}  // namespace engine
