/*
 * Plays a spider's drop, its clip and its fade as one chain: start(), dropped(), spun(), finish().
 * The constructor loads the pictures and clip and adds those it finds; a missing one shortens or
 * simplifies the chain but does not stop it. The same object can be started again after it has
 * finished.
 */
#include "application/view/ui/components/wanted/SpiderShowView.h"

#include "application/utils/asset/BasisAssetsManager.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"
#include "engine/event/Event.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

SpiderShowView::SpiderShowView() {
  setName("SpiderShowView");
  setTouchable(false);
  auto& ui = UIMediator::getInstance();
  if (auto t = ui.getTexture("si_Image", "wantedUi")) thread_ = engine::Image::create(t);
  if (auto t = ui.getTexture("spider_Image", "wantedUi")) spider_ = engine::Image::create(t);
  if (BasisAssetsManager* assets = ui.assets()) clip_ = assets->getFrameClip("wantedUi", "zhizhu", 30);
  const float spiderW = spider_ ? spider_->width() : 0, spiderH = spider_ ? spider_->height() : 0;
  if (thread_) {
    // The thread hangs above the spider, down to its middle.
    const float length = kDrop + spiderH / 2 + 10;
    // The top edge comes out at -(kDrop + 10) = -383 whatever the spider's height, so after the
    // drop of 373 it is still 10 points above the view's starting line.
    thread_->setHeight(length);
    thread_->setX(spiderW / 2 - thread_->width() / 2);
    thread_->setY(spiderH / 2 - length);
    addChild(thread_);
  }
  if (spider_) addChild(spider_);
  if (clip_) {
    clip_->setLoop(false);
    clip_->setPosition(spiderW, spiderH);
    clip_->setVisible(false);
    addChild(clip_);
  }
}

SpiderShowView::~SpiderShowView() {
  // The view may go while the clip is running, and the juggler is a singleton that stays.
  if (clip_) engine::Juggler::getInstance().remove(clip_.get());
}

void SpiderShowView::start(std::function<void()> done) {
  done_ = std::move(done);
  // Undoes what the previous run left behind: a hidden thread, a transparent spider and a lowered
  // view.
  if (thread_) thread_->setVisible(true);
  if (spider_) spider_->setAlpha(1);
  setY(0);
  auto self = std::static_pointer_cast<SpiderShowView>(shared_from_this());
  std::weak_ptr<SpiderShowView> weak = self;
  engine::TweenOptions options;
  options.onComplete = [weak] {
    if (auto s = weak.lock()) s->dropped();
  };
  engine::TweenEngine::getInstance().to(this, kDropSeconds, {engine::tweens::to(engine::tweens::y(self), kDrop)}, options);
}

void SpiderShowView::dropped() {
  if (thread_) thread_->setVisible(false);
  // Without frames there would be no end to wait for, so the fade follows at once.
  if (!clip_ || clip_->numFrames() == 0) {
    spun();
    return;
  }
  clip_->setVisible(true);
  clipEnd_ = clip_->addEventListener(engine::Event::COMPLETE, [this](engine::Event&) { spun(); });
  engine::Juggler::getInstance().add(clip_);
  clip_->play();
}

void SpiderShowView::spun() {
  // start() may run again and dropped() adds a new listener each time, so the old one has to go.
  clipEnd_.disconnect();
  if (clip_) {
    clip_->setVisible(false);
    engine::Juggler::getInstance().remove(clip_.get());
  }
  std::weak_ptr<SpiderShowView> weak = std::static_pointer_cast<SpiderShowView>(shared_from_this());
  engine::TweenOptions options;
  options.onComplete = [weak] {
    if (auto s = weak.lock()) s->finish();
  };
  // Without a spider picture a plain delay of the same length leads to finish().
  if (spider_)
    engine::TweenEngine::getInstance().to(spider_.get(), kFadeSeconds,
                                          {engine::tweens::to(engine::tweens::alpha(spider_), 0)}, options);
  else
    engine::TweenEngine::getInstance().delayedCall(kFadeSeconds, options.onComplete);
}

void SpiderShowView::finish() {
  // Keeps the view alive when its parent held the last reference.
  auto keep = shared_from_this();
  removeFromParent();
  if (auto done = std::move(done_)) done();
}

}  // namespace dorvane
