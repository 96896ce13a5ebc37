/*
 * Shows a gold icon with text beside it that fades in, pauses, rises and then leaves its parent.
 * start, rise and done follow one another, each tween's end callback calling the next. Those
 * callbacks hold the object weakly and do nothing once it is gone.
 */
#include "application/utils/slowAction/GoldSlowAction.h"

#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"
#include "engine/ui/Utf8.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

GoldSlowAction::GoldSlowAction() {
  // The icon is optional: without its texture, start lays the text out as if the icon had no size.
  if (auto texture = UIMediator::getInstance().getTexture("gold_Image", "gold")) {
    image_ = engine::Image::create(texture);
    addChild(image_);
  }
  field_ = std::make_shared<engine::TextField>(100, 40, "", "nameFont", 30, 0xFFCC00, true);
  addChild(field_);
  setScaleX(1.6f);
  setScaleY(1.6f);
}

void GoldSlowAction::start(const std::string& text) {
  setAlpha(0);
  field_->setText(text);
  // A text of length 5 puts the icon at x 10 and the text directly after it.
  const float imageX = 2 * static_cast<float>(engine::Utf8::length(text));
  const float imageW = image_ ? image_->width() : 0, imageH = image_ ? image_->height() : 0;
  if (image_) image_->setX(imageX);
  field_->setX(imageX + imageW);
  // Centres the text on the icon's height: an icon 60 high and a field 40 high give y 10.
  field_->setY(imageH / 2 - field_->height() / 2);
  // The object must already be owned by a shared pointer, so start cannot be called from the
  // constructor.
  auto self = std::static_pointer_cast<GoldSlowAction>(shared_from_this());
  std::weak_ptr<GoldSlowAction> weak = self;
  engine::TweenOptions options;
  options.ease = engine::Easing::linear;
  options.onComplete = [weak] {
    if (auto s = weak.lock()) s->rise();
  };
  engine::TweenEngine::getInstance().to(this, kFadeSeconds, {engine::tweens::to(engine::tweens::alpha(self), 1)}, options);
}

void GoldSlowAction::rise() {
  auto self = std::static_pointer_cast<GoldSlowAction>(shared_from_this());
  std::weak_ptr<GoldSlowAction> weak = self;
  setTouchable(false);
  engine::TweenOptions options;
  options.ease = engine::Easing::linear;
  options.delay = kPauseSeconds;
  options.onComplete = [weak] {
    if (auto s = weak.lock()) s->done();
  };
  engine::TweenEngine::getInstance().to(this, kRiseSeconds, {engine::tweens::to(engine::tweens::y(self), y() - kRise)},
                                        options);
}

void GoldSlowAction::done() {
  // Keeps the object alive through the teardown, since the parent may hold the last other
  // reference.
  auto self = shared_from_this();
  removeFromParent();
  removeChildren(0, -1, true);
}

}  // namespace dorvane
