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
  if (!loadIDArr || loadIDArr->empty()) {
    onReady();
    return;
  }
  isload_ = true;
  std::weak_ptr<BaseMediator> weak = std::static_pointer_cast<BaseMediator>(shared_from_this());
  GameConfig::getInstance().assetManager().registerUiTexture(loadIDArr, [weak] {
    if (auto self = weak.lock()) self->onReady();
  });
  AssetTextureManager::getInstance().textureArr = loadIDArr;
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
