/*
 * Passes atlas rows to the assets manager and forwards texture lookups to it. The rows must be set
 * before the store, because setTextureList registers the rows held at that moment and later ones
 * are not passed on.
 */
#include "application/model/MCTextureProxy.h"

#include <cstdio>

#include "application/utils/asset/BasisAssetsManager.h"
#include "engine/data/Json.h"

namespace dorvane {

MCTextureProxy& MCTextureProxy::getInstance() {
  static MCTextureProxy instance;
  return instance;
}

void MCTextureProxy::setMcObjectList(nlohmann::json rows) { rows_ = rows.is_object() ? std::move(rows) : nlohmann::json::object(); }

void MCTextureProxy::setTextureList(BasisAssetsManager* store) {
  // A null store detaches the proxy: lookups then give an empty list or null. The store must stay
  // alive until it is replaced.
  store_ = store;
  if (!store_) return;
  store_->registerLocalTextures(rows_);
}

std::vector<MCTextureProxy::TexturePtr> MCTextureProxy::getTexture(const std::string& prefix,
                                                                   const std::string& atlasName) {
  if (!store_) return {};
  return store_->getxTextures(prefix, atlasName);
}

MCTextureProxy::TexturePtr MCTextureProxy::getTextureOnce(const std::string& subName, const std::string& atlasName) {
  if (!store_) return nullptr;
  return store_->getxTexture(subName, atlasName);
}

}  // namespace dorvane
