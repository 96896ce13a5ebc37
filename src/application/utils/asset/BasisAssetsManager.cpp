/*
 * Adds convenience calls on top of the base store: paths enqueued once, a single completion
 * callback in place of progress reports, and clips and sub-textures looked up by atlas name. The
 * lookups hold no state of their own and go through the base store's caches, so they find only
 * what has been loaded before.
 */
#include "application/utils/asset/BasisAssetsManager.h"

#include <cmath>

namespace dorvane {

void BasisAssetsManager::enqueueUnique(const std::string& path) {
  if (!seen_.insert(path).second) return;
  uniqueUrls_.push_back(path);
  enqueue(std::string_view(path));
}

bool BasisAssetsManager::loadQueueComplete(std::function<void()> fun) {
  if (queue().empty()) {
    // With nothing queued the progress is 0/0, not a number, and would never equal 1. The run is
    // still started for its checks, and it ends within the call.
    if (!loadQueue(nullptr)) return false;
    if (fun) fun();
    return true;
  }
  return loadQueue([fun = std::move(fun)](double p) {
    // The closing report is 1 - 0/total, exactly 1.0, so comparing for equality is enough.
    if (p == 1.0 && fun) fun();
  });
}

engine::MovieClipPtr BasisAssetsManager::getFrameClip(const std::string& atlasName, const std::string& prefix, float fps) {
  auto frames = getTextureList(atlasName, prefix);
  if (frames.empty()) return nullptr;
  return engine::MovieClip::create(std::move(frames), fps);
}

std::vector<GameAssetManager::TexturePtr> BasisAssetsManager::getTextureList(const std::string& atlasName,
                                                                             const std::string& prefix) {
  return getxTextures(prefix.empty() ? atlasName : prefix, atlasName);
}

GameAssetManager::TexturePtr BasisAssetsManager::getSubTextureFromAtlas(const std::string& atlasName,
                                                                        const std::string& subName) {
  return getxTexture(subName, atlasName);
}

GameAssetManager::TexturePtr BasisAssetsManager::getSubTexture(const std::string& name,
                                                               std::optional<engine::Rectangle> region,
                                                               std::optional<engine::Rectangle> frame) {
  TexturePtr whole = getTexture(name);
  if (!whole) return nullptr;
  const engine::Rectangle all{0, 0, whole->width(), whole->height()};
  return engine::Texture::fromTexture(whole, region.value_or(all), frame);
}

}  // namespace dorvane
