#pragma once
// The holder of the other start-up atlases and textures ("otherTexture"). The rows marked local
// "1" have their GPU textures made at start-up.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/display/Texture.h"

namespace dorvane {

class BasisAssetsManager;

class OtherTextureProxy {
 public:
  using TexturePtr = std::shared_ptr<engine::Texture>;

  static OtherTextureProxy& getInstance();
  OtherTextureProxy(const OtherTextureProxy&) = delete;
  OtherTextureProxy& operator=(const OtherTextureProxy&) = delete;

  // The "otherTexture" rows of the start-up configuration, by name.
  void setOtherObjectList(nlohmann::json rows);
  const nlohmann::json& otherObjectList() const { return rows_; }
  // Keeps the store (not owned) and makes the GPU textures of the rows that ask for it at start.
  void setTextureList(BasisAssetsManager* store);

  TexturePtr getTexture(const std::string& subName, const std::string& atlasName);
  // The whole GPU texture of the name.
  TexturePtr getTextureOne(const std::string& name);

 private:
  OtherTextureProxy() = default;
  BasisAssetsManager* store_ = nullptr;
  nlohmann::json rows_ = nlohmann::json::object();
};

}  // namespace dorvane
