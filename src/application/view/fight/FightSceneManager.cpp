#include "application/view/fight/FightSceneManager.h"

#include <cstdio>

#include "application/model/FightProxy.h"
#include "application/view/fight/LoadingCloud.h"
#include "engine/data/Json.h"

namespace dorvane {

FightSceneManager::FightSceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data)
    : BaseMediator(std::move(name), std::move(host), std::move(data)) {
  setName("FightSceneManager");
  reply_ = getData ? getData->value("data") : nlohmann::json();
  if (!reply_.is_object()) reply_ = nlohmann::json::object();
  // The result popup over the battle draws from the battle's pictures.
  loadIDArr = std::make_shared<GameAssetManager::TextureList>(GameAssetManager::TextureList{"fightUi"});
  loadTextureWhenAdded();
}

const nlohmann::json* FightSceneManager::endRoundOf(const nlohmann::json& reply) {
  const auto& rounds = engine::readArray(reply, "round");
  if (rounds.empty() || engine::readInt(rounds.back(), "a1") != 2) return nullptr;
  return &rounds.back();
}

void FightSceneManager::loadTextureComplete() {
  std::weak_ptr<FightSceneManager> weak = std::static_pointer_cast<FightSceneManager>(shared_from_this());
  auto shown = [weak] {
    if (auto self = weak.lock()) self->showResult();
  };
  if (auto cloud = LoadingCloud::current()) cloud->hide(shown);
  else shown();
}

void FightSceneManager::showResult() {
  if (closed_) return;
  const nlohmann::json* end = endRoundOf(reply_);
  if (!end) {
    std::fprintf(stderr, "[fight] the reply ends in no end round; no result to show\n");
    return;
  }
  FightProxy::getInstance().endFightFun(*end);
}

void FightSceneManager::delPanel() {
  if (closed_) return;
  closed_ = true;
  removeUiTexture();
}

}  // namespace dorvane
