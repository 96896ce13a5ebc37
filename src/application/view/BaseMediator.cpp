#include "application/view/BaseMediator.h"

#include "application/GameConfig.h"
#include "application/model/ModuleProxy.h"
#include "application/utils/asset/AssetTextureManager.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "application/view/BottomManager.h"
#include "engine/event/Event.h"

namespace dorvane {

BaseMediator::BaseMediator(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data)
    : parentView(std::move(host)), mediatorName(std::move(name)), getData(std::move(data)) {
  setName(mediatorName);
  if (auto rows = ModuleProxy::getInstance().getManager(mediatorName); rows && !rows->empty())
    for (const auto& row : *rows) moduleArr.emplace_back(row);
}

BaseMediator::~BaseMediator() = default;

void BaseMediator::loadTextureWhenAdded() {
  added_ = addEventListener(engine::Event::ADDED, [this](engine::Event& e) {
    if (e.target() != this) return;
    added_.disconnect();
    loadTexture();
  });
}

void BaseMediator::loadTexture() {
  // The ready callback may run within this call and replace this mediator: nothing of it is read
  // once the callback has run, and it is kept alive until the call returns.
  const std::shared_ptr<BaseMediator> keep = std::static_pointer_cast<BaseMediator>(weak_from_this().lock());
  if (!loadIDArr || loadIDArr->empty()) {
    onReady();
    return;
  }
  isload_ = true;
  const GameAssetManager::TextureListPtr list = loadIDArr;
  // Set first: the screen built by the callback looks its textures up against the new group.
  AssetTextureManager::getInstance().textureArr = list;
  std::weak_ptr<BaseMediator> weak = keep;
  GameConfig::getInstance().assetManager().registerUiTexture(list, [weak] {
    if (auto self = weak.lock()) self->onReady();
  });
}

void BaseMediator::onReady() {
  BottomManager::getInstance().showVisible(false);
  loadTextureComplete();
  if (auto host = parentView.lock()) host->returnFun();
}

void BaseMediator::removeUiTexture() {
  if (!loadIDArr || loadIDArr->empty() || !isload_) return;
  isload_ = false;
  GameConfig::getInstance().assetManager().removeUiTexture(loadIDArr);
}

const ModuleObject* BaseMediator::findRow(const std::string& openEvent) const {
  for (const auto& row : moduleArr)
    if (row.openEvent == openEvent) return &row;
  return nullptr;
}

void BaseMediator::closeView(const engine::DisplayObjectPtr& view) {
  if (!view || !view->parent()) return;
  auto host = std::dynamic_pointer_cast<BaseMediator>(view);
  if (!host) return;
  // A host that shows a view of its own closes that view rather than itself.
  if (auto inner = std::dynamic_pointer_cast<BaseMediator>(host->baseSprite)) inner->delPanel();
  else host->delPanel();
}

void BaseMediator::delSprite() {
  if (baseSprite) closeView(baseSprite);
  // Keep the children alive while they are disposed: a disposal may drop the last other owner.
  std::vector<engine::DisplayObjectPtr> kids = children();
  removeChildren(0, -1, true);
  removeEventListeners();
  added_.disconnect();
  baseSprite.reset();
}

void BaseMediator::delPopuo() {
  if (baseSprite && baseSprite->parent()) {
    closeView(baseSprite);
    removeChild(baseSprite.get(), false);
  }
  baseSprite.reset();
}

void BaseMediator::delAllSprite() {
  std::vector<engine::DisplayObjectPtr> others;
  for (const auto& child : children())
    if (child != currteSprite) others.push_back(child);
  for (const auto& child : others) {
    if (auto host = std::dynamic_pointer_cast<BaseMediator>(child)) {
      if (auto inner = std::dynamic_pointer_cast<BaseMediator>(host->baseSprite)) inner->delPanel();
      host->delPanel();
      host->removeChildren(0, -1, true);
    }
    removeChild(child.get(), false);
  }
}

void BaseMediator::changeAssect() { AssetTextureManager::getInstance().changeAssect(); }

void BaseMediator::delAssect() { AssetTextureManager::getInstance().removeAllAsset(); }

}  // namespace dorvane
