/*
 * Builds a stage-sized invisible shield with an optional centred picture above it, then lets
 * changeViewSignal switch both on and off through the layer's visibility.
 */
#include "application/view/ChangeManager.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/BgTextureProxy.h"
#include "engine/display/Image.h"

namespace dorvane {

ChangeManager::ChangeManager() {
  setName("ChangeManager");
  const GameConfig& c = GameConfig::getInstance();
  shield_ = engine::Quad::create(static_cast<float>(c.stageFullWidth), static_cast<float>(c.stageFullHeight), 0x000000);
  shield_->setAlpha(0);
  addChild(shield_);
  if (auto texture = BgTextureProxy::getInstance().getBgTexture("changeUi")) {
    auto picture = engine::Image::create(texture);
    picture->setName("changeUi");
    const float s = static_cast<float>(c.widthFactor());
    picture->setScale(s);
    picture->setPosition((c.stageFullWidth - picture->width()) / 2, (c.stageFullHeight - picture->height()) / 2);
    addChild(picture);
  }
  setVisible(false);
  request_ = GameSignals::changeViewSignal.add([this](bool value) { change(value); });
}

// Until isLoadEnd is set, hide requests are dropped as well as show requests, so the layer keeps
// the hidden state the constructor gave it.
void ChangeManager::change(bool value) {
  if (GameConfig::getInstance().isLoadEnd) setVisible(value);
}

}  // namespace dorvane
