#pragma once
// The store as the client uses it: the asset store plus unique enqueueing, a queue load with one
// completion, frame clips and sub-texture lookups.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "application/utils/asset/GameAssetManager.h"
#include "engine/display/MovieClip.h"

namespace dorvane {

class BasisAssetsManager : public GameAssetManager {
 public:
  BasisAssetsManager() = default;

  // Enqueues the path unless this exact text was passed here before, whether or not its load
  // found a file.
  void enqueueUnique(const std::string& path);
  const std::vector<std::string>& uniqueUrls() const { return uniqueUrls_; }

  // Loads the queue and calls fun once the progress is 1, or at once for an empty queue. False
  // when the queue could not start (see loadQueue).
  bool loadQueueComplete(std::function<void()> fun);

  // A clip of the atlas's sub-textures whose names begin with the prefix; null without frames.
  engine::MovieClipPtr getFrameClip(const std::string& atlasName, const std::string& prefix = "", float fps = 12);
  // The same sub-textures as a list (prefix defaults to the atlas name).
  std::vector<TexturePtr> getTextureList(const std::string& atlasName, const std::string& prefix = "");
  TexturePtr getSubTextureFromAtlas(const std::string& atlasName, const std::string& subName);
  // A texture showing the region (and frame) of the name's whole texture, or all of it.
  TexturePtr getSubTexture(const std::string& name, std::optional<engine::Rectangle> region = std::nullopt,
                           std::optional<engine::Rectangle> frame = std::nullopt);

 private:
  std::vector<std::string> uniqueUrls_;
  std::set<std::string, std::less<>> seen_;
};

}  // namespace dorvane
