/*
 * Loads the three pictures of a map's background, stacks them into one layer and announces the
 * map. initView finishes at once when the parts are cached and otherwise asks for them;
 * partArrived stores each texture and goes on to finish when the set is whole or a part is
 * lacking. finish lays out, signals and calls the completion callback, in that order. Two counters
 * sort out what is late: request_ marks the current request, while epoch_ changes in disposeBg and
 * separates one visit's loads from the next.
 */
#include "application/view/ui/components/bright/AppBrightBgManager.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/asset/AssetTextureManager.h"
#include "application/utils/asset/GameAssetManager.h"
#include "engine/data/Json.h"
#include "engine/display/Image.h"
#include "engine/io/FileSystem.h"

namespace dorvane {

namespace {

std::string keyOf(const std::string& base, const std::string& part) {
  std::string key = base;
  key.append(part);
  return key;
}

// No separator is added: base "maps/a" and part "top" give "maps/atop.png", and the cache key is
// the same without the suffix.
std::string fileOf(const std::string& base, const std::string& part) {
  std::string file = keyOf(base, part);
  file.append(".png");
  return file;
}

}  // namespace

AppBrightBgManager::AppBrightBgManager(Token) {
  setName("AppBrightBgManager");
  StaticFunctionClass::adaptive(*this, 2);
}

// Shared ownership lets the load callbacks hold a weak pointer to the layer.
std::shared_ptr<AppBrightBgManager> AppBrightBgManager::shared() {
  static const std::shared_ptr<AppBrightBgManager> layer = std::make_shared<AppBrightBgManager>(Token{});
  return layer;
}

AppBrightBgManager& AppBrightBgManager::getInstance() { return *shared(); }

// An entry holds a string while its part loads and a texture afterwards; only the texture counts
// as cached.
bool AppBrightBgManager::cached(const std::string& key) const {
  auto it = loadDic_.find(key);
  return it != loadDic_.end() && std::holds_alternative<std::shared_ptr<engine::Texture>>(it->second);
}

void AppBrightBgManager::initView(const Payload& p) {
  const int mapId = engine::readInt(p.plain(), "mapId");
  if (mapId == 0) return;
  // Taken after the map id check, so an ignored payload leaves the running request valid.
  const int request = ++request_;
  // This replaces the callback of an earlier request that has not finished; that one will not be
  // called.
  onComplete_ = p.fn<void()>("onComplete");
  mapId_ = mapId;
  const nlohmann::json& nameValue = p.value("name");
  // The id may come as a number or as text; text that does not start with a number gives 0.
  const long long imageId = nameValue.is_number() ? nameValue.get<long long>()
                                                  : std::atoll(engine::readString(p.plain(), "name", "0").c_str());
  const auto row = GameConfig::getInstance().getImgObj(imageId);
  std::string base;
  if (row) {
    base = engine::readString(*row, "url", "");
    base.append(engine::readString(*row, "name", ""));
  }
  base_ = base;
  if (!row || base.empty()) {
    std::fprintf(stderr, "[bright] map %d: background image %lld has no row\n", mapId, imageId);
    // finish still runs on a failure: the empty base clears the layer, and the signal and callback
    // go out so that the caller is not left waiting.
    finish(request);
    return;
  }
  if (cached(keyOf(base, "bottom")) && cached(keyOf(base, "top")) && cached(keyOf(base, "center"))) {
    finish(request);
    return;
  }
  auto& fs = engine::FileSystem::getInstance();
  // All the names are checked before the first load is marked, so a refusal leaves no half-started
  // set behind.
  for (const char* part : kParts) {
    if (!fs.resolveStorageOrApp(fileOf(base, part))) {
      // A name that leads outside the application and storage folders is never loaded.
      std::fprintf(stderr, "[bright] map %d: background %s refused\n", mapId, fileOf(base, part).c_str());
      finish(request);
      return;
    }
  }
  const int epoch = epoch_;
  for (const char* part : kParts) {
    const std::string key = keyOf(base, part);
    // A part already loading (asked by an earlier request) arrives for this one too.
    if (loadDic_.count(key)) continue;
    // The string marks the part as loading, which keeps a second request from asking for it again.
    loadDic_[key] = std::string(part);
    const std::string file = fileOf(base, part);
    const std::string name = GameAssetManager::assetName(file);
    assetNames_[key] = name;
    ++loadsAsked_;
    std::weak_ptr<AppBrightBgManager> weak = shared();
    const std::string partName = part;
    AssetTextureManager::getInstance().loadTexture(
        nlohmann::json{{"id", 0}, {"name", name}, {"url", file}},
        [weak, base, partName, epoch](const AssetTextureManager::LoadedAsset& a) {
          if (auto self = weak.lock()) self->partArrived(base, partName, epoch, a.texture);
        });
  }
}

void AppBrightBgManager::partArrived(const std::string& base, const std::string& part, int epoch,
                                     const std::shared_ptr<engine::Texture>& texture) {
  // The key is rebuilt from the base the load was asked with, as base_ may have moved on to
  // another map.
  const std::string key = keyOf(base, part);
  if (epoch != epoch_) {
    // Loaded for a visit that has ended: nothing holds it any more, unless this visit asked for
    // the same picture again.
    if (!loadDic_.count(key)) AssetTextureManager::getInstance().removeAsset(GameAssetManager::assetName(fileOf(base, part)), 1);
    return;
  }
  if (texture) loadDic_[key] = texture;
  else loadDic_.erase(key);
  // A part of another picture stays in the cache for later, but does not touch the current layout.
  if (base != base_) return;
  // A key that is gone means its load failed, so the wait ends; a string means it is still
  // loading, and a later arrival will finish the set.
  for (const char* p : kParts) {
    auto it = loadDic_.find(keyOf(base, p));
    if (it == loadDic_.end()) {
      std::fprintf(stderr, "[bright] map %d: background part %s did not load\n", mapId_, p);
      finish(request_);
      return;
    }
    if (!std::holds_alternative<std::shared_ptr<engine::Texture>>(it->second)) return;
  }
  finish(request_);
}

void AppBrightBgManager::finish(int request) {
  if (request != request_) return;
  // Laid out before the signal, so listeners can already read the new layerHeight_.
  layout(base_);
  GameSignals::brightTollgeteSignal.dispatch(mapId_);
  // The member is emptied before the call, so the callback runs once even if finish is reached
  // again, and it may itself start a new request.
  if (auto done = std::exchange(onComplete_, nullptr)) done();
}

void AppBrightBgManager::layout(const std::string& base) {
  // The layer outlives scenes: it takes the device's width scale anew at each layout.
  StaticFunctionClass::adaptive(*this, 2);
  removeChildren(0, -1, true);
  layerHeight_ = 0;
  auto texture = [&](const char* part) -> std::shared_ptr<engine::Texture> {
    auto it = loadDic_.find(keyOf(base, part));
    if (it == loadDic_.end()) return nullptr;
    const auto* t = std::get_if<std::shared_ptr<engine::Texture>>(&it->second);
    return t ? *t : nullptr;
  };
  const auto top = texture("top");
  const auto centre = texture("center");
  const auto bottom = texture("bottom");
  // The picture is drawn whole or not at all; otherwise the layer stays empty with height 0.
  if (!top || !centre || !bottom) return;
  auto topImage = engine::Image::create(top);
  addChild(topImage);
  const float topH = topImage->height();
  float centreH = 0;
  for (int i = 0; i < kCentreRepeat; ++i) {
    auto tile = engine::Image::create(centre);
    centreH = tile->height();
    // The tiles are opaque.
    tile->setBlendMode(engine::BlendMode::None);
    // A top 100 high and a centre 400 high put the tiles at 100 and 500 and the bottom at 900; a
    // bottom 150 high makes the layer 1050.
    tile->setY(topH + static_cast<float>(i) * centreH);
    addChild(tile);
  }
  auto bottomImage = engine::Image::create(bottom);
  bottomImage->setY(topH + kCentreRepeat * centreH);
  addChild(bottomImage);
  layerHeight_ = topH + kCentreRepeat * centreH + bottomImage->height();
}

void AppBrightBgManager::disposeBg() {
  auto& store = AssetTextureManager::getInstance();
  // Parts still loading have no texture to release yet. The asset names are needed here, so they
  // are cleared after the loop.
  for (const auto& [key, entry] : loadDic_)
    if (std::holds_alternative<std::shared_ptr<engine::Texture>>(entry)) store.removeAsset(assetNames_[key], 1);
  loadDic_.clear();
  assetNames_.clear();
  removeChildren(0, -1, true);
  layerHeight_ = 0;
  base_.clear();
  onComplete_ = nullptr;
  mapId_ = 0;
  // Loads in flight carry the old number, which sends them to the release branch of partArrived.
  ++epoch_;
  ++request_;
}

}  // namespace dorvane
