/*
 * Runs the opening as a chain of callbacks: reaching the stage builds the helpers, startOpening
 * stacks the logos and starts the fade, and openingFaded either passes on to a channel logo or
 * ends the opening itself. The login type chooses both the channel logo and whether the start
 * waits for the SDK. Callbacks that may fire later hold the layer weakly, so they do nothing once
 * it has been destroyed.
 */
#include "application/view/former/FormerManager.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/platform/ChannelAdapter.h"
#include "application/platform/ChannelTable.h"
#include "application/view/former/BaiDuLogo.h"
#include "application/view/former/DevicesStatusManager.h"
#include "application/view/former/DownJoyLogo.h"
#include "application/view/former/LoadingManager.h"
#include "application/view/former/LogoUi.h"
#include "application/view/former/StartupPromptView.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"
#include "engine/event/Event.h"

namespace dorvane {

namespace {

constexpr int kCodeDownJoy = 6;
constexpr int kCodeBaidu = 7;
constexpr int kCodeUc = 11;

}  // namespace

std::shared_ptr<FormerManager> FormerManager::create() { return std::make_shared<FormerManager>(); }

FormerManager::FormerManager() {
  setName("FormerManager");
  // The layer above the GPU list never takes touches; the game beneath gets them all.
  setTouchable(false);
  // An event whose target is a child is ignored. added_ then keeps a second arrival on the stage
  // from building the helpers again.
  addedListener_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    if (e.target() == this) addedToStage();
  });
  endListener_ = GameSignals::openingEndSignal.addOnce([this] { ended_ = true; });
}

void FormerManager::addedToStage() {
  if (added_) return;
  added_ = true;
  devices_ = DevicesStatusManager::create();
  addChild(devices_);
  // This layer owns prompts_, which stores the callback; a strong reference in it would form a
  // cycle and keep both alive forever.
  std::weak_ptr<FormerManager> self = std::static_pointer_cast<FormerManager>(shared_from_this());
  prompts_ = StartupPromptView::create([self](bool shown) {
    if (auto layer = self.lock()) layer->setTouchable(shown);
  });
  addChild(prompts_);
  if (GameConfig::getInstance().loginType == kCodeUc) {
    // The opening waits until the UC SDK reports that it is ready.
    std::weak_ptr<FormerManager> weak = std::static_pointer_cast<FormerManager>(shared_from_this());
    if (ChannelAdapter* adapter = ChannelTable::getInstance().adapter())
      adapter->doSdkInit([weak] {
        if (auto self = weak.lock()) self->startOpening();
      });
    return;
  }
  startOpening();
}

void FormerManager::startOpening() {
  // The SDK's ready callback may come more than once; only the first call builds the logos.
  if (openingStarted_) return;
  openingStarted_ = true;
  const GameConfig& config = GameConfig::getInstance();
  // The channel logo is added before logo_ and so lies beneath it: the game logo's fade uncovers
  // it directly, with no gap between the two.
  if (config.loginType == kCodeDownJoy) {
    downJoyLogo_ = DownJoyLogo::create();
    addChild(downJoyLogo_);
  } else if (config.loginType == kCodeBaidu) {
    baiDuLogo_ = BaiDuLogo::create();
    addChild(baiDuLogo_);
  }
  logo_ = LogoUi::create(config.stageWidth, config.stageHeight);
  // Cover the device screen, centred; the longer axis overflows.
  const float s = static_cast<float>(config.coverFactor());
  logo_->setScale(s);
  logo_->setPosition(static_cast<float>(config.coverX()), static_cast<float>(config.coverY()));
  addChild(logo_);
  std::weak_ptr<FormerManager> weak = std::static_pointer_cast<FormerManager>(shared_from_this());
  // Hold and fade add up: openingFaded runs 2.0 + 0.5 = 2.5 seconds after this point.
  engine::TweenEngine::getInstance().to(logo_.get(), kFadeSeconds, {engine::tweens::to(engine::tweens::alpha(logo_), 0)},
                                        {.delay = kHoldSeconds, .onComplete = [weak] {
                                           if (auto self = weak.lock()) self->openingFaded();
                                         }});
  loading_ = LoadingManager::create();
  addChild(loading_);
  addChild(prompts_);  // stays on top
}

// Just one of these branches runs. A channel logo raises openingEndSignal itself when its own fade
// ends, so the signal is dispatched here only when there is no such logo.
void FormerManager::openingFaded() {
  if (logo_) logo_->removeFromParent();
  if (downJoyLogo_) {
    downJoyLogo_->showView();
  } else if (baiDuLogo_) {
    baiDuLogo_->showView();
  } else {
    GameSignals::openingEndSignal.dispatch();
  }
}

}  // namespace dorvane
