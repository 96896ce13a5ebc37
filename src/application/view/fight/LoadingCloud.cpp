#include "application/view/fight/LoadingCloud.h"

#include <cstdio>
#include <utility>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/OtherTextureProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "engine/anim/Easing.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"

namespace dorvane {

const std::vector<LoadingCloud::CloudRow>& LoadingCloud::imgInfo() {
  static const std::vector<CloudRow> rows = {
      {100, -98, -1, 34, 595}, {400, 132, -1, 0, 610}, {-14, 436, -1, 15, 584}, {250, 632, -1, 0, 510},
      {635, -162, 1, 20, 140}, {646, 78, 1, 0, 216},   {630, 330, 1, 9, 150},   {647, 620, 1, 0, 165},
  };
  return rows;
}

LoadingCloud::LoadingCloud(Key) { setName("LoadingCloud"); }

LoadingCloud::~LoadingCloud() {
  if (timeline_) timeline_->kill();
}

std::shared_ptr<LoadingCloud>& LoadingCloud::slot() {
  static std::shared_ptr<LoadingCloud> instance;
  return instance;
}

std::shared_ptr<LoadingCloud> LoadingCloud::current() { return slot(); }

std::shared_ptr<LoadingCloud> LoadingCloud::createInstance() {
  auto& instance = slot();
  if (instance) return instance;
  instance = std::make_shared<LoadingCloud>(Key{});
  std::weak_ptr<LoadingCloud> weak = instance;
  instance->scenes_ = GameSignals::scenesViewSignal.add([weak](const Payload& p) {
    auto self = weak.lock();
    // The login screen ends a cloud in any state; the fight-load flags stay as they are.
    if (self && p.name() == "scenes_login_view" && self->state_ != Ended) self->end(false);
  });
  return instance;
}

void LoadingCloud::start(const std::shared_ptr<engine::DisplayObjectContainer>& container, Fun startComplete) {
  auto& config = GameConfig::getInstance();
  config.loadFight = true;
  config.loadFightErrorFun = nullptr;
  startFun_ = std::move(startComplete);
  switch (state_) {
    case Idle:
      build(container);
      state_ = Closing;
      isShow_ = true;
      break;
    case Closing: break;  // the merge runs the new callback
    case Covered: {
      // Already covered (a fight that never came): the new one goes at once, or it never would.
      auto keep = shared_from_this();
      if (auto fun = startFun_) fun();
      break;
    }
    case Opening:
      // Parting after a fight that did not come: close again, and the merge sends the new one.
      state_ = Closing;
      setTouchable(true);
      if (timeline_) timeline_->play();
      // Not yet moved back: still covered, so the merge is now.
      if (!timeline_ || timeline_->playhead() >= timeline_->totalDuration()) merge();
      break;
    case Ended: {
      // Dropped: the start goes to a fresh cloud.
      auto fresh = createInstance();
      if (fresh.get() != this) fresh->start(container, std::move(startFun_));
      break;
    }
  }
}

void LoadingCloud::build(const std::shared_ptr<engine::DisplayObjectContainer>& container) {
  const auto& config = GameConfig::getInstance();
  const float w = static_cast<float>(config.stageFullWidth);
  const float h = static_cast<float>(config.stageFullHeight);
  setClipRect(engine::Rectangle{0, 0, w, h});
  white_ = engine::Quad::create(w, h, 0xFFFFFF);
  white_->setAlpha(0);
  addChild(white_);
  if (container) container->addChild(shared_from_this());
  else std::fprintf(stderr, "LoadingCloud: no layer to show the clouds in\n");
  cloudBox_ = std::make_shared<engine::Sprite>();
  addChild(cloudBox_);
  StaticFunctionClass::adaptive(*cloudBox_, 1);

  auto texture = OtherTextureProxy::getInstance().getTexture("cloud", "loadingRes");
  if (!texture) std::fprintf(stderr, "LoadingCloud: picture \"cloud\" of \"loadingRes\" is missing\n");
  std::weak_ptr<LoadingCloud> weak = std::static_pointer_cast<LoadingCloud>(shared_from_this());
  engine::TimelineOptions options;
  options.ease = engine::Easing::quadOut;
  options.onComplete = [weak] {
    if (auto self = weak.lock()) self->merge();
  };
  options.onReverseComplete = [weak] {
    if (auto self = weak.lock()) self->end(true);
  };
  timeline_ = engine::TweenEngine::getInstance().timeline(options);
  engine::TweenOptions ease;
  ease.ease = engine::Easing::quadOut;
  for (const CloudRow& row : imgInfo()) {
    // A missing picture still gives a (empty) cloud, so the timing and the merge stand.
    auto cloud = std::make_shared<engine::Image>(texture);
    cloud->setPosition(row.startX, row.startY);
    cloud->setScaleX(row.scaleX);
    cloud->setAlpha(0);
    cloudBox_->addChild(cloud);
    clouds_.push_back(cloud);
    timeline_->to(cloud.get(), (120 - row.delay) * 0.3 * kFrameTime,
                  engine::tweens::values(engine::tweens::to(engine::tweens::x(cloud), row.endX),
                   engine::tweens::to(engine::tweens::alpha(cloud), 1)),
                  ease, row.delay * 0.3 * kFrameTime);
  }
  timeline_->to(white_.get(), 0.2, engine::tweens::values(engine::tweens::to(engine::tweens::alpha(white_), 1)), ease, 0.4);
}

void LoadingCloud::merge() {
  if (state_ != Closing) return;
  auto keep = shared_from_this();
  state_ = Covered;
  if (startFun_) {
    auto fun = startFun_;
    fun();
  }
  if (hidePending_ && state_ == Covered) {
    hidePending_ = false;
    open();
  }
  if (dealPrevFun) dealPrevFun();
}

void LoadingCloud::hide(Fun complete) {
  auto& config = GameConfig::getInstance();
  config.loadFight = false;
  config.loadFightErrorFun = nullptr;
  finishFun_ = std::move(complete);
  switch (state_) {
    case Idle:
    case Closing: hidePending_ = true; break;
    case Covered: open(); break;
    case Opening:
    case Ended: break;
  }
}

void LoadingCloud::open() {
  state_ = Opening;
  // The screen beneath is ready once the clouds part: a tap on it (the result of a replay that
  // ends at once, say) must reach it, not the clouds drifting away.
  setTouchable(false);
  if (timeline_) timeline_->reverse();
  else end(false);
}

void LoadingCloud::end(bool fromTimeline) {
  if (state_ == Ended) return;
  auto keep = std::static_pointer_cast<LoadingCloud>(shared_from_this());
  state_ = Ended;
  if (slot() == keep) slot().reset();
  // A drop stops the clouds where they are; a timeline that has played back stops by itself.
  auto timeline = std::move(timeline_);
  if (timeline && !fromTimeline) timeline->kill();
  if (finishFun_) {
    auto fun = std::exchange(finishFun_, nullptr);
    fun();
  }
  removeFromParent(true);
  isShow_ = false;
  scenes_.disconnect();
}

}  // namespace dorvane
