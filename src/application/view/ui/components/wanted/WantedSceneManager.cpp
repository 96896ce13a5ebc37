#include "application/view/ui/components/wanted/WantedSceneManager.h"

#include <SDL.h>

#include "application/GameConfig.h"
#include "application/utils/StaticFunctionClass.h"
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

  auto& store = GameConfig::getInstance().assetManager();
  for (long long id : pathArr_) {
    auto row = GameConfig::getInstance().getImgObj(id);
    const std::string imageName = row ? row->value("name", std::string()) : std::string();
    if (imageName.empty()) {
      SDL_Log("WantedSceneManager: no image row for step background %lld", id);
      return;
    }
    appendGroup(imageName);
    auto texture = store.getTexture(imageName);
    if (!texture) {
      SDL_Log("WantedSceneManager: step background %s is not loaded", imageName.c_str());
      return;
    }
    textureArr_->push_back(std::move(texture));
  }

  replaceView("WantedFightPopuoView", Payload(data).withAny("close", closeFun()))->initCommon();
  auto& bottom = BottomManager::getInstance();
  bottom.showVisible(true);
  bottom.initData("scenes_wanted_view", json{{"name", "setp_wanted_view"}, {"data", data.plain()}});
}

}  // namespace dorvane
