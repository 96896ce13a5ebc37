#pragma once
// The holder of the start-up animation atlases ("mcTexture"): frames of clips by prefix, and single
// sub-textures. The rows marked local "1" have their GPU textures made at start-up.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/display/Texture.h"

namespace dorvane {

class BasisAssetsManager;

class MCTextureProxy {
 public:
  using TexturePtr = std::shared_ptr<engine::Texture>;

  static MCTextureProxy& getInstance();
  MCTextureProxy(const MCTextureProxy&) = delete;
  MCTextureProxy& operator=(const MCTextureProxy&) = delete;

  // The "mcTexture" rows of the start-up configuration, by name.
  void setMcObjectList(nlohmann::json rows);
  const nlohmann::json& mcObjectList() const { return rows_; }
  // Keeps the store (not owned) and makes the GPU textures of the rows that ask for it at start.
  void setTextureList(BasisAssetsManager* store);

  // The atlas's sub-textures whose names begin with the prefix: the frames of an animation.
  std::vector<TexturePtr> getTexture(const std::string& prefix, const std::string& atlasName);
  TexturePtr getTextureOnce(const std::string& subName, const std::string& atlasName);

 private:
  MCTextureProxy() = default;
  BasisAssetsManager* store_ = nullptr;
  nlohmann::json rows_ = nlohmann::json::object();
};

}  // namespace dorvane
