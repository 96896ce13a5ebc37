/*
 * Shows each round's HP as text, bar scale and a floating number. The first usable round sets the
 * bar directly; later changes go through updataMyHp(), which chains blink, slide and number by
 * callbacks. isAction lets one such run go at a time. Meanwhile myHpNowNum holds the newest value
 * and myHpOldNum the one the bar last settled on, and the end of a run compares the two to decide
 * whether another must follow.
 */
#include "application/view/fight/PVE/components/FightMineHpView.h"

#include <algorithm>
#include <cstdlib>

#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"
#include "system/utils/tcontrol/NumberWordMediator.h"

namespace dorvane {

namespace tw = engine::tweens;

FightMineHpView::FightMineHpView(std::weak_ptr<engine::Sprite> scene, TPanelPtr bar, TTextPtr text)
    : scene_(std::move(scene)), panel_(std::move(bar)), text_(std::move(text)) {
  if (!panel_) return;
  masked_ = panel_->sonDisplay("myHpmasked_panel");
  shan_ = panel_->sonDisplay("myHpBarShan_panel");
  if (auto shan = std::dynamic_pointer_cast<TPanel>(shan_)) width_ = static_cast<float>(shan->wwidth);
  if (shan_) shan_->setAlpha(0);
  // The frame lies over the bar.
  if (auto frame = panel_->sonDisplay("progressbar1b_Image")) {
    if (auto parent = frame->parent()) parent->setChildIndex(frame.get(), parent->numChildren() - 1);
  }
}

// Pending callbacks hold this beside a weak reference to alive_. Once the members are destroyed
// that reference has expired, and the callbacks return before touching the view.
FightMineHpView::~FightMineHpView() {
  *alive_ = false;
  auto& engine = engine::TweenEngine::getInstance();
  if (shan_) engine.killTweensOf(shan_.get());
  if (masked_) engine.killTweensOf(masked_.get());
  if (lastNumber) engine.killTweensOf(lastNumber.get());
}

void FightMineHpView::getFightData(const FightDataPtr& round) {
  // A round with a negative value changes nothing, isInit included, so the first round that
  // carries both values is the one that sets the bar without animation.
  if (!round || round->p2 <= -1 || round->mytHp <= -1) return;
  // At least 1, because the total is the divisor of each share below.
  total_ = std::max(1, round->mytHp);
  if (text_) text_->setText("HP:" + std::to_string(round->p2));
  const float share = static_cast<float>(round->p2) / static_cast<float>(total_);
  if (isInit) {
    if (masked_) masked_->setScaleX(share);
    myHpOldNum = round->p2;
    myHpNowNum = round->p2;
    isInit = false;
    return;
  }
  myHpNowNum = round->p2;
  // While the bar moves, the latest value waits for the slide's end.
  if (isAction) return;
  // The total may have changed while the HP did not, so the scale is set again: 50 of 100 gives
  // 0.5, 50 of 200 gives 0.25.
  if (myHpNowNum == myHpOldNum) {
    if (masked_) masked_->setScaleX(share);
    return;
  }
  isAction = true;
  updataMyHp(myHpNowNum);
}

// The start value is copied here because myHpOldNum moves on only when the slide is done. Without
// a blink panel the run begins at the slide, and without a bar it goes straight to the number, so
// isAction is cleared in these cases too.
void FightMineHpView::updataMyHp(int hp) {
  auto& engine = engine::TweenEngine::getInstance();
  std::weak_ptr<bool> alive = alive_;
  const int from = myHpOldNum;
  auto slide = [this, alive, from, hp] {
    if (alive.expired()) return;
    auto done = [this, alive, from, hp] {
      if (alive.expired()) return;
      showNumber(from, hp);
      myHpOldNum = hp;
      isAction = false;
      // A change that came while the bar moved (a hit, then its chase) is played next, so the bar
      // ends at the latest value.
      if (myHpNowNum != myHpOldNum) {
        isAction = true;
        updataMyHp(myHpNowNum);
      }
    };
    if (!masked_) return done();
    engine::TweenOptions options;
    options.onComplete = done;
    engine::TweenEngine::getInstance().to(
        masked_.get(), kSlide, tw::values(tw::to(tw::scaleX(masked_), static_cast<float>(hp) / static_cast<float>(total_))),
        options);
  };
  if (!shan_) return slide();
  // With a width of 200 and a total of 100, a fall from 80 to 50 gives the ends 160 and 100, so
  // the clip starts at 100 and is 60 wide. A rise from 50 to 80 gives the same stretch.
  const float oldEnd = width_ * static_cast<float>(from) / static_cast<float>(total_);
  const float newEnd = width_ * static_cast<float>(hp) / static_cast<float>(total_);
  if (auto shan = std::dynamic_pointer_cast<TPanel>(shan_))
    shan->setClipRect(engine::Rectangle{std::min(oldEnd, newEnd), -5, std::abs(oldEnd - newEnd),
                                        static_cast<float>(shan->hheight) + 10});
  auto blink = engine.timeline();
  // The last step ends at alpha 0, which leaves the stretch hidden when the slide starts.
  for (float to : {1.f, 0.f, 1.f, 0.f}) blink->to(shan_.get(), kBlinkStep, tw::values(tw::to(tw::alpha(shan_), to)));
  blink->call(slide);
  blink->play();
}

void FightMineHpView::showNumber(int from, int to) {
  const int d = to - from;
  auto scene = scene_.lock();
  if (d == 0 || !scene) return;
  auto number = NumberWordMediator::getInstance().getNumberSprite(std::abs(d), d > 0 ? "numberF" : "numberG", 18, 1);
  if (!number) return;
  number->setName("fightMineHp_number");
  // It floats over the hand: a tap on a card must reach the card.
  number->setTouchable(false);
  // Centred on the bar's new end: with the panel at 20, a width of 200 and 50 of 100 HP, x is 120,
  // and a number 30 wide is placed at 105.
  const float x = (shan_ ? shan_->x() : 0) + width_ * static_cast<float>(to) / static_cast<float>(total_);
  number->setPosition(x - number->width() / 2, kNumberY);
  number->setAlpha(0);
  scene->addChild(number);
  lastNumber = number;
  std::weak_ptr<engine::Sprite> weak = number;
  auto rise = engine::TweenEngine::getInstance().timeline();
  rise->to(number.get(), 0.3, tw::values(tw::to(tw::alpha(number), 1), tw::to(tw::y(number), kNumberY - 20)));
  // The alpha is already 1, so this step only holds the number in place for 0.1 seconds before it
  // fades.
  rise->to(number.get(), 0.1, tw::values(tw::to(tw::alpha(number), 1)));
  rise->to(number.get(), 0.3, tw::values(tw::to(tw::alpha(number), 0), tw::to(tw::y(number), kNumberY - 30)));
  rise->call([weak] {
    if (auto n = weak.lock()) n->removeFromParent(true);
  });
  rise->play();
}

}  // namespace dorvane
