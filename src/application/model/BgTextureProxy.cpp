/*
 * Hands out background sub-textures by name from a store set elsewhere, and answers null until
 * that store is there.
 */
#include "application/model/BgTextureProxy.h"

#include "application/utils/asset/BasisAssetsManager.h"

namespace dorvane {

BgTextureProxy& BgTextureProxy::getInstance() {
  static BgTextureProxy instance;
  return instance;
}

std::shared_ptr<engine::Texture> BgTextureProxy::getBgTexture(const std::string& name) {
  if (!store_) return nullptr;
  return store_->getSubTexture(name);
}

}  // namespace dorvane
