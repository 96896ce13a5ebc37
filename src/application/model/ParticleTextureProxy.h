#pragma once
// The holder of the particle textures ("particleTexture"): each row is a texture and the emitter
// description of the same name. Every row has its GPU texture made at start-up.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/XmlDocument.h"
#include "engine/display/Texture.h"

namespace dorvane {

class BasisAssetsManager;

class ParticleTextureProxy {
 public:
  using TexturePtr = std::shared_ptr<engine::Texture>;

  static ParticleTextureProxy& getInstance();
  ParticleTextureProxy(const ParticleTextureProxy&) = delete;
  ParticleTextureProxy& operator=(const ParticleTextureProxy&) = delete;

  // The "particleTexture" rows of the start-up configuration, by name.
  void setParticleObjectList(nlohmann::json rows);
  const nlohmann::json& particleObjectList() const { return rows_; }
  // Keeps the store (not owned) and makes the GPU textures of the rows that ask for it at start.
  void setTextureList(BasisAssetsManager* store);

  // The texture and the emitter description of a particle system.
  struct ParticleTexture {
    TexturePtr texture;
    std::shared_ptr<engine::XmlDocument> xml;
  };
  // Nothing for an empty name or before a store was handed over.
  std::optional<ParticleTexture> getTextureObj(const std::string& name);

 private:
  ParticleTextureProxy() = default;
  BasisAssetsManager* store_ = nullptr;
  nlohmann::json rows_ = nlohmann::json::object();
};

}  // namespace dorvane
