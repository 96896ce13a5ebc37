#pragma once
// The story map's background layer: the three-part picture of a map (top, a centre tile drawn
// twice, bottom), loaded on demand and cached per image for one visit of the map scene. When a
// background is laid out it names its map to the stage nodes on brightTollgeteSignal.

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "application/event/Payload.h"
#include "engine/display/Sprite.h"
#include "engine/display/Texture.h"

namespace dorvane {

class AppBrightBgManager : public engine::Sprite {
 public:
  static constexpr int kCentreRepeat = 2;
  static constexpr const char* kParts[] = {"bottom", "top", "center"};

  static AppBrightBgManager& getInstance();
  static std::shared_ptr<AppBrightBgManager> shared();

  // {mapId, name: the map's background image id, onComplete}: lays out that map's background,
  // loading it first unless cached. A payload without a map id is ignored.
  void initView(const Payload& p);
  // Releases every texture this layer loaded and empties the cache; loads still in flight are
  // released when they arrive.
  void disposeBg();

  int mapId() const { return mapId_; }
  // The layer's height as laid out (top + centre × 2 + bottom), in its own units.
  float layerHeight() const { return layerHeight_; }
  // The cached parts: the part's texture once loaded; absent or loading otherwise.
  bool cached(const std::string& key) const;
  std::size_t cacheSize() const { return loadDic_.size(); }
  // How many part loads this layer asked the loader for.
  int loadsAsked() const { return loadsAsked_; }

  struct Token {};
  explicit AppBrightBgManager(Token);

 private:
  using Entry = std::variant<std::string, std::shared_ptr<engine::Texture>>;
  void layout(const std::string& base);
  void partArrived(const std::string& base, const std::string& part, int epoch, const std::shared_ptr<engine::Texture>& texture);
  void finish(int request);

  std::map<std::string, Entry> loadDic_;
  // Asset names of the textures this layer loaded (released by disposeBg).
  std::map<std::string, std::string> assetNames_;
  int mapId_ = 0;
  std::string base_;
  std::function<void()> onComplete_;
  // Bumped by every request and by disposeBg: a load that arrives for an older request only fills
  // the cache; one older than the last disposeBg is released.
  int request_ = 0;
  int epoch_ = 0;
  int loadsAsked_ = 0;
  float layerHeight_ = 0;
};

}  // namespace dorvane
