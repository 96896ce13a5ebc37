#pragma once
// A headless frame target: an RGBA surface drawn by SDL's software renderer through the engine's
// SdlBackend, as `dorvane --headless` draws.

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/display/RenderBackend.h"

namespace dorvane::bench {

class SoftwareTarget {
 public:
  SoftwareTarget(int width, int height);
  ~SoftwareTarget();
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;

  // False when SDL could not make the surface or the renderer; error() holds SDL's message.
  bool ok() const { return backend_ != nullptr; }
  const std::string& error() const { return error_; }
  engine::SdlBackend& backend() { return *backend_; }
  // Hands the queued geometry to the rasteriser (SDL batches until then).
  void present() { SDL_RenderFlush(renderer_.get()); }

 private:
  struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  };
  std::unique_ptr<SDL_Surface, SurfaceDeleter> surface_;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
  std::unique_ptr<engine::SdlBackend> backend_;
  std::string error_;
};

}  // namespace dorvane::bench
