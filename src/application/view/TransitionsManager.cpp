/*
 * Flashes the stage when showTransitions fires: showView() shows the quad, fades it to half
 * opacity in 0.6 s, then back to 0 in 0.3 s and hides it, 0.9 s in all.
 */
#include "application/view/TransitionsManager.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"

namespace dorvane {

TransitionsManager::TransitionsManager() {
  setName("TransitionsManager");
  const GameConfig& c = GameConfig::getInstance();
  flash_ = engine::Quad::create(static_cast<float>(c.stageFullWidth), static_cast<float>(c.stageFullHeight), 0xFCCE58);
  flash_->setAlpha(0);
  flash_->setVisible(false);
  addChild(flash_);
  request_ = GameSignals::showTransitions.add([this] { showView(); });
}

void TransitionsManager::showView() {
  namespace tw = engine::tweens;
  flash_->setVisible(true);
  auto& engine = engine::TweenEngine::getInstance();
  // The callbacks hold the quad weakly, so they do not keep it alive, and one that runs after the
  // quad is gone does nothing.
  std::weak_ptr<engine::Quad> weak = flash_;
  engine.to(flash_.get(), 0.6, {tw::to(tw::alpha(flash_), 0.5f)})->onComplete([weak] {
    auto quad = weak.lock();
    if (!quad) return;
    engine::TweenEngine::getInstance().to(quad.get(), 0.3, {tw::to(tw::alpha(quad), 0.0f)})->onComplete([weak] {
      if (auto q = weak.lock()) q->setVisible(false);
    });
  });
}

}  // namespace dorvane
