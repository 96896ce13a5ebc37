#include "bench/render/SoftwareTarget.h"

#include "engine/display/TextureData.h"

namespace dorvane::bench {

SoftwareTarget::SoftwareTarget(int width, int height) {
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (!renderer_) {
    error_ = SDL_GetError();
    return;
  }
  backend_ = std::make_unique<engine::SdlBackend>(renderer_.get());
}

SoftwareTarget::~SoftwareTarget() {
  // Textures outlive this target; their GPU copies belong to the renderer and must go first.
  engine::TextureStats::getInstance().releaseAllGpu();
}

}  // namespace dorvane::bench
