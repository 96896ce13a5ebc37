#include "application/view/ui/components/wanted/WantedSceneManager.h"

#include <SDL.h>

#include "application/GameConfig.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/asset/AssetTextureManager.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "application/view/BottomManager.h"

namespace dorvane {

WantedSceneManager::WantedSceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data)
    : FeatureSceneManager("wanted", std::move(name), std::move(host), std::move(data)) {
  StaticFunctionClass::adaptive(*this, 4);
  listen(GameSignals::wantedViewSignal, [this](const Payload& p) { switchView(p); });
  appendGroup("wantedUi");
  // The clips of silver, cards and stamina found on the road.
  appendGroup("gold");
  startWhenAdded([this] { loadTexture(); });
}

void WantedSceneManager::loadTextureComplete() {
  // Every caller opens the scene with its first request; without one the scene still settles.
  GameSignals::wantedViewSignal.dispatch(getData ? requestData(*getData) : Payload());
}

void WantedSceneManager::switchView(const Payload& p) {
  const std::string name = p.name();
  if (name == "all_wanted_view") {
    setBackground(bgName);
    replaceView("WantedPopuoView", requestData(p).withAny("close", closeFun()))->initCommon();
  } else if (name == "setp_wanted_view") {
    showStep(p);
  }
}

void WantedSceneManager::showStep(const Payload& p) {
  // A copy: the request keeps its own list and can be served again.
  Payload data = requestData(p);
  pathArr_.clear();
  for (const auto& id : data.value("pathArr"))
    if (id.is_number()) pathArr_.push_back(id.get<long long>());
  textureArr_->clear();
  data.withAny("textureArr", textureArr_);
  sobjData_ = p;
  // A later step request drops what an earlier one still waits for.
  resolveStep(std::move(data), 0, ++stepRequest_);
}

// The backdrops in the order of their ids: one already in the store at once, any other once the
// image table's file has been loaded. A missing row or picture ends the chain.
void WantedSceneManager::resolveStep(Payload data, std::size_t index, unsigned request) {
  if (request != stepRequest_) return;
  if (index >= pathArr_.size()) {
    openStep(data);
    return;
  }
  const long long id = pathArr_[index];
  auto row = GameConfig::getInstance().getImgObj(id);
  const std::string imageName = row ? row->value("name", std::string()) : std::string();
  if (imageName.empty()) {
    SDL_Log("WantedSceneManager: no image row for step background %lld", id);
    return;
  }
  appendGroup(imageName);
  if (auto texture = GameConfig::getInstance().assetManager().getTexture(imageName)) {
    textureArr_->push_back(std::move(texture));
    resolveStep(std::move(data), index + 1, request);
    return;
  }
  std::weak_ptr<WantedSceneManager> weak = std::static_pointer_cast<WantedSceneManager>(shared_from_this());
  AssetTextureManager::getInstance().loadTexture(
      *row, [weak, data, index, request, imageName](const AssetTextureManager::LoadedAsset& loaded) {
        auto self = weak.lock();
        if (!self || request != self->stepRequest_) return;
        if (!loaded.texture) {
          SDL_Log("WantedSceneManager: step background %s could not be loaded", imageName.c_str());
          return;
        }
        self->textureArr_->push_back(loaded.texture);
        self->resolveStep(data, index + 1, request);
      });
}

void WantedSceneManager::openStep(const Payload& data) {
  replaceView("WantedFightPopuoView", Payload(data).withAny("close", closeFun()))->initCommon();
  auto& bottom = BottomManager::getInstance();
  bottom.showVisible(true);
  bottom.initData("scenes_wanted_view", json{{"name", "setp_wanted_view"}, {"data", data.plain()}});
}

}  // namespace dorvane
