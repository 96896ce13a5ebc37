#include "application/model/OtherTextureProxy.h"

#include <cstdio>

#include "application/utils/asset/BasisAssetsManager.h"
#include "engine/data/Json.h"

namespace dorvane {

OtherTextureProxy& OtherTextureProxy::getInstance() {
  static OtherTextureProxy instance;
  return instance;
}

void OtherTextureProxy::setOtherObjectList(nlohmann::json rows) { rows_ = rows.is_object() ? std::move(rows) : nlohmann::json::object(); }

void OtherTextureProxy::setTextureList(BasisAssetsManager* store) {
  store_ = store;
  if (!store_) return;
  for (const auto& row : rows_) {
    const std::string name = engine::readString(row, "name");
    if (name.empty() || engine::readString(row, "local") != "1") continue;
    std::fprintf(stderr, "其他资源注册纹理:%s\n", name.c_str());
    // Made now, as a group of one without completion, so the first screen finds it ready.
    store_->registerUiTexture(std::make_shared<GameAssetManager::TextureList>(GameAssetManager::TextureList{name}));
  }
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
