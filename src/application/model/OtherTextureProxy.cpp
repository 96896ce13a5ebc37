/*
 * Keeps the start-up texture rows and passes lookups on to a store it does not own. The rows must
 * be set before the store is handed over, because setTextureList registers the rows held at that
 * moment.
 */
#include "application/model/OtherTextureProxy.h"

#include <cstdio>

#include "application/utils/asset/BasisAssetsManager.h"
#include "engine/data/Json.h"

namespace dorvane {

OtherTextureProxy& OtherTextureProxy::getInstance() {
  static OtherTextureProxy instance;
  return instance;
}

// Anything but a JSON object is replaced by an empty one.
void OtherTextureProxy::setOtherObjectList(nlohmann::json rows) { rows_ = rows.is_object() ? std::move(rows) : nlohmann::json::object(); }

void OtherTextureProxy::setTextureList(BasisAssetsManager* store) {
  store_ = store;
  if (!store_) return;
  store_->registerLocalTextures(rows_);
}

OtherTextureProxy::TexturePtr OtherTextureProxy::getTexture(const std::string& subName, const std::string& atlasName) {
  if (!store_) return nullptr;
  return store_->getxTexture(subName, atlasName);
}

OtherTextureProxy::TexturePtr OtherTextureProxy::getTextureOne(const std::string& name) {
  if (!store_) return nullptr;
  return store_->getTexture(name);
}

}  // namespace dorvane
