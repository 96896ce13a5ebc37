#pragma once
// The holder of the start-up background textures ("bgTexture"): it keeps the store handed to it
// at the end of the start-up asset queue and gives whole-texture views of its names.

#include <memory>
#include <string>

#include "engine/display/Texture.h"

namespace dorvane {

class BasisAssetsManager;

class BgTextureProxy {
 public:
  static BgTextureProxy& getInstance();
  BgTextureProxy(const BgTextureProxy&) = delete;
  BgTextureProxy& operator=(const BgTextureProxy&) = delete;

  // The store is not owned; it outlives every screen (the shared store of the configuration).
  void setBgTextureList(BasisAssetsManager* store) { store_ = store; }
  // A texture showing the whole texture of the name, made on first request; null before a store
  // was handed over or for a name without a texture.
  std::shared_ptr<engine::Texture> getBgTexture(const std::string& name);

 private:
  BgTextureProxy() = default;
  BasisAssetsManager* store_ = nullptr;
};

}  // namespace dorvane
