/*
 * Turns the two loading signals into a dimmer and a clip placed on this sprite, and switches the
 * game root's touches off and on with them. Both parts are kept between shows and merely attached
 * and detached; the Juggler drives the clip only while it is up. Nothing can show before the
 * sprite has reached the stage, because the clip is created there.
 */
#include "application/view/former/LoadingManager.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/view/former/SwitchLoadingUI.h"
#include "engine/anim/Juggler.h"
#include "engine/event/Event.h"
#include "system/manager/FrameCallbackList.h"

namespace dorvane {

namespace {

void setGameTouchable(bool on) {
  if (auto root = FrameCallbackList::getInstance().game()) root->setTouchable(on);
}

}  // namespace

std::shared_ptr<LoadingManager> LoadingManager::create() { return std::make_shared<LoadingManager>(); }

LoadingManager::LoadingManager() {
  setName("LoadingManager");
  added_ = addEventListenerOnce(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) { addedToStage(); });
}

// A spinner still showing at destruction is registered with the Juggler and has to be taken off
// here.
LoadingManager::~LoadingManager() {
  if (clip_) engine::Juggler::getInstance().remove(clip_.get());
}

void LoadingManager::addedToStage() {
  clip_ = SwitchLoadingUI::create();
  showListener_ = GameSignals::showLoadingSignal.add([this] { show(); });
  hideListener_ = GameSignals::hideLoadingSignal.add([this] { hide(); });
}

void LoadingManager::show() {
  if (!clip_) return;
  const GameConfig& config = GameConfig::getInstance();
  const float fw = static_cast<float>(config.stageFullWidth), fh = static_cast<float>(config.stageFullHeight);
  if (dim_ && dim_->parent()) dim_->removeFromParent();
  // The dimmer is sized on the first show and reused at that size afterwards.
  if (!dim_) {
    dim_ = engine::Quad::create(fw, fh, 0x000000);
    dim_->setName("loadingDim");
    dim_->setAlpha(0.5f);
  }
  addChild(dim_);
  addChild(clip_);
  setGameTouchable(false);
  // The clip follows the screen width: 1280 over a stage width of 640 gives 2. A stage width of
  // zero falls back to 1 instead of dividing by it.
  const float scale = config.stageWidth > 0 ? fw / static_cast<float>(config.stageWidth) : 1.0f;
  clip_->setScale(scale);
  clip_->setPosition(fw / 2, fh / 2);
  clip_->setCurrentFrame(1);
  clip_->play();
  engine::Juggler::getInstance().add(clip_);
}

void LoadingManager::hide() {
  // Touches come back on even when no spinner is up, so a stray hide also enables the game root.
  setGameTouchable(true);
  if (dim_ && dim_->parent()) dim_->removeFromParent();
  if (clip_ && clip_->parent()) {
    clip_->pause();
    clip_->setCurrentFrame(0);
    engine::Juggler::getInstance().remove(clip_.get());
    clip_->removeFromParent();
  }
}

bool LoadingManager::shown() const { return clip_ && clip_->parent() == this; }

}  // namespace dorvane
