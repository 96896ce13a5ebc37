/*
 * Chains the start-up by callbacks: arrival on the stage waits for the opening, the opening starts
 * the loader, and the loader's completion brings the background and the layer stack. The two
 * waiting steps hold the Game weakly, so one destroyed in the meantime is skipped rather than kept
 * alive.
 */
#include "Game.h"

#include "application/GameConfig.h"
#include "application/model/BgTextureProxy.h"
#include "application/model/LoaderProxy.h"
#include "application/view/ApplicationMediator.h"
#include "application/view/former/OpeningEndLatch.h"
#include "engine/event/Event.h"
#include "system/manager/FrameCallbackList.h"

namespace dorvane {

std::shared_ptr<Game> Game::create(std::shared_ptr<OpeningEndLatch> opening) {
  return std::make_shared<Game>(std::move(opening));
}

Game::Game(std::shared_ptr<OpeningEndLatch> opening) : opening_(std::move(opening)) {
  setName("Game");
  addedListener_ = addEventListenerOnce(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) { addedToStage(); });
}

void Game::addedToStage() {
  // shared_from_this needs a Game already owned by a shared_ptr, which create() provides.
  auto self = std::static_pointer_cast<Game>(shared_from_this());
  FrameCallbackList::getInstance().initState(self);
  std::weak_ptr<Game> weak = self;
  auto onEnd = [weak] {
    if (auto game = weak.lock()) game->startPipeline();
  };
  if (opening_) opening_->whenEnded(onEnd);
  else onEnd();
}

void Game::startPipeline() {
  // The root acts on the first end of the opening only.
  if (pipelineStarted_) return;
  // Set before mainLoad, so a repeated end of the opening, even during that call, cannot start a
  // second load.
  pipelineStarted_ = true;
  std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
  LoaderProxy::getInstance().mainLoad([weak](GameEvent& event) {
    if (auto game = weak.lock()) game->gameConfigLoaded(event);
  });
}

void Game::gameConfigLoaded(GameEvent&) {
  showBackground();
  initLoaded();
  // appView_ is null until initLoaded has run, so this call must stay after it.
  appView_->initMain();
}

void Game::showBackground() {
  // A repeated call drops the old picture first, so it is gone even when no new texture is found.
  if (background_) {
    background_->removeFromParent(true);
    background_.reset();
  }
  auto texture = BgTextureProxy::getInstance().getBgTexture("gameBg");
  if (!texture) return;
  const GameConfig& config = GameConfig::getInstance();
  background_ = engine::Image::create(texture);
  background_->setName("gameBg");
  // Full-screen and opaque: drawn without blending, and it takes no touches.
  background_->setBlendMode(engine::BlendMode::None);
  background_->setTouchable(false);
  background_->setScale(static_cast<float>(config.coverFactor()));
  background_->setPosition(static_cast<float>(config.coverX()), static_cast<float>(config.coverY()));
  // Index 0 keeps the picture behind the layers even if they were added earlier.
  addChildAt(background_, 0);
}

void Game::initLoaded() {
  if (appView_) return;
  appView_ = ApplicationMediator::create();
  appView_->init();
  addChild(appView_);
}

}  // namespace dorvane
