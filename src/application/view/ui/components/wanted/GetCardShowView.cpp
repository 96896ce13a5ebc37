/*
 * Plays the reveal of a card and reports its end through a callback. The constructor builds the
 * panel with glow and face; start() makes it small and transparent, then grow() runs three times,
 * turn() counts to kTurns and finish() removes the view. Each stage is started from the callback
 * of the one before, which holds the view weakly, so destroying the view ends the chain without
 * calling done.
 */
#include "application/view/ui/components/wanted/GetCardShowView.h"

#include "application/view/ui/components/card/CardImgView.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

constexpr double kStepSeconds = 0.1;
constexpr double kTurnSeconds = 0.05;
constexpr float kTurnDegrees = 5;

}  // namespace

GetCardShowView::GetCardShowView(CardPtr card) : card_(std::move(card)) {
  setName("GetCardShowView");
  setTouchable(false);
  // The panel scales about its centre, which is this view's origin.
  panel_ = engine::Sprite::create();
  panel_->setPivotX(kWidth / 2);
  panel_->setPivotY(kHeight / 2);
  addChild(panel_);
  if (auto t = UIMediator::getInstance().getTexture("zuang", "gold")) {
    glow_ = engine::Image::create(t);
    glow_->setScaleX(1.5f);
    glow_->setScaleY(1.5f);
    glow_->setPivotX(t->width() / 2);
    glow_->setPivotY(t->height() / 2);
    glow_->setPosition(kWidth / 2, kHeight / 2);
    panel_->addChild(glow_);
  }
  if (card_) {
    auto host = engine::Sprite::create();
    host->setName("cardFace");
    panel_->addChild(host);
    if (auto face = CardImgView::create(host, card_)) {
      hasFace_ = true;
      // Both sizes are read before either scale is set, and a zero size skips the division. A face
      // 595.5 wide would get the scale 0.5.
      const float w = host->width(), h = host->height();
      if (w > 0 && h > 0) {
        host->setScaleX(kWidth / w);
        host->setScaleY(kHeight / h);
      }
    }
  }
}

void GetCardShowView::start(std::function<void()> done) {
  done_ = std::move(done);
  panel_->setScaleX(0.25f);
  panel_->setScaleY(0.25f);
  panel_->setAlpha(0);
  grow(1);
}

void GetCardShowView::grow(int step) {
  std::weak_ptr<GetCardShowView> weak = std::static_pointer_cast<GetCardShowView>(shared_from_this());
  engine::TweenOptions options;
  options.onComplete = [weak, step] {
    if (auto s = weak.lock()) step < 3 ? s->grow(step + 1) : s->turn(0);
  };
  // Steps 1, 2 and 3 end at 0.5, 0.75 and 1 of full size; the fade-in belongs to the first.
  auto values = engine::tweens::scale(panel_, 0.25f * static_cast<float>(step + 1));
  if (step == 1) values.push_back(engine::tweens::to(engine::tweens::alpha(panel_), 1));
  engine::TweenEngine::getInstance().to(panel_.get(), kStepSeconds, std::move(values), options);
}

void GetCardShowView::turn(int count) {
  // Thirty turns of 5 degrees, 0.05 seconds apart, make 150 degrees in 1.5 seconds before the
  // angle returns to 0.
  if (count >= kTurns) {
    if (glow_) glow_->setRotation(0);
    finish();
    return;
  }
  if (glow_) glow_->setRotation(glow_->rotation() + kTurnDegrees * 3.14159265f / 180.0f);
  std::weak_ptr<GetCardShowView> weak = std::static_pointer_cast<GetCardShowView>(shared_from_this());
  engine::TweenEngine::getInstance().delayedCall(kTurnSeconds, [weak, count] {
    if (auto s = weak.lock()) s->turn(count + 1);
  });
}

void GetCardShowView::finish() {
  // Removal may drop the last outside reference, so this one keeps the view alive until done has
  // returned.
  auto keep = shared_from_this();
  removeFromParent();
  if (auto done = std::move(done_)) done();
}

}  // namespace dorvane
