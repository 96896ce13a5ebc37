/*
 * Turns the particle rows into textures registered with the store, then pairs a texture with its
 * emitter description by name. The rows have to be set before the store, since setTextureList
 * walks the rows it finds then.
 */
#include "application/model/ParticleTextureProxy.h"

#include <cstdio>

#include "application/utils/asset/BasisAssetsManager.h"
#include "engine/data/Json.h"

namespace dorvane {

ParticleTextureProxy& ParticleTextureProxy::getInstance() {
  static ParticleTextureProxy instance;
  return instance;
}

void ParticleTextureProxy::setParticleObjectList(nlohmann::json rows) { rows_ = rows.is_object() ? std::move(rows) : nlohmann::json::object(); }

void ParticleTextureProxy::setTextureList(BasisAssetsManager* store) {
  store_ = store;
  if (!store_) return;
  for (const auto& row : rows_) {
    const std::string name = engine::readString(row, "name");
    if (name.empty()) continue;
    // Made now, as a group of one without completion, so the first screen finds it ready.
    store_->registerUiTexture(std::make_shared<GameAssetManager::TextureList>(GameAssetManager::TextureList{name}));
  }
}

std::optional<ParticleTextureProxy::ParticleTexture> ParticleTextureProxy::getTextureObj(const std::string& name) {
  if (name.empty() || !store_) return std::nullopt;
  // A filled result shows only that there was a name and a store; both pointers are whatever the
  // store answered.
  return ParticleTexture{store_->getTexture(name), store_->getXml(name)};
}

}  // namespace dorvane
