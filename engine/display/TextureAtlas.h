#pragma once
// Named regions of one texture, described by
// <TextureAtlas imagePath=…><SubTexture name x y width height [frameX frameY frameWidth frameHeight]/></TextureAtlas>.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/Texture.h"

namespace engine {

class TextureAtlas {
 public:
  // A description that does not parse gives an atlas without regions.
  TextureAtlas(std::shared_ptr<Texture> texture, std::string_view xml);
  explicit TextureAtlas(std::shared_ptr<Texture> texture) : texture_(std::move(texture)) {}

  bool ok() const { return ok_; }
  const std::string& imagePath() const { return imagePath_; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }

  std::shared_ptr<Texture> getTexture(std::string_view name) const;
  // Regions whose names start with prefix, in name order (frame order for clips).
  std::vector<std::shared_ptr<Texture>> getTextures(std::string_view prefix = "") const;
  std::vector<std::string> getNames(std::string_view prefix = "") const;
  void addRegion(const std::string& name, const Rectangle& region, std::optional<Rectangle> frame = std::nullopt);
  void removeRegion(const std::string& name);
  std::optional<Rectangle> getRegion(std::string_view name) const;
  std::size_t size() const { return regions_.size(); }

 private:
  struct Region {
    Rectangle rect;
    std::optional<Rectangle> frame;
    std::shared_ptr<Texture> texture;
  };
  std::shared_ptr<Texture> texture_;
  std::map<std::string, Region, std::less<>> regions_;
  std::string imagePath_;
  bool ok_ = true;
};

}  // namespace engine
