/*
 * Draws the banner's stripe, its flickering lines and the sweeping name. The constructor lays down
 * just the empty base; showEffect builds the rest and starts a timeline that ends in the caller's
 * callback. The lines move when advanceTime is called from outside, which re-rolls them inside the
 * bands that bandOf computes. A shared pointer must own the object before showEffect, which takes
 * a weak reference to itself.
 */
#include "application/view/fight/PVE/effect/FightSkillNameBg.h"

#include <cmath>

#include "application/GameConfig.h"
#include "application/model/OtherTextureProxy.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"
#include "engine/display/Quad.h"
#include "engine/ui/Label.h"

namespace dorvane {

namespace tw = engine::tweens;

namespace {

constexpr double kPi = 3.14159265358979323846;

float stageW() { return static_cast<float>(GameConfig::getInstance().stageWidth); }
float stageH() { return static_cast<float>(GameConfig::getInstance().stageHeight); }

engine::ImagePtr picture(const char* name) {
  auto texture = OtherTextureProxy::getInstance().getTexture(name, FightSkillNameBg::kAtlas);
  if (!texture) return nullptr;
  auto image = engine::Image::create(texture);
  image->setName(name);
  image->setTouchable(false);
  return image;
}

}  // namespace

FightSkillNameBg::FightSkillNameBg(bool isSelf, SkillPtr skill) : _isSelf(isSelf), skillXml(std::move(skill)) {
  setName("FightSkillNameBg");
  setTouchable(false);
  auto shade = engine::Quad::create(stageW(), stageH(), 0x000000);
  shade->setAlpha(0);
  addChild(shade);
  avatarLayer_ = engine::Sprite::create();
  addChild(avatarLayer_);
}

std::pair<int, int> FightSkillNameBg::bandOf(int i) {
  const int h = static_cast<int>(lineCount() * 0.5);
  const double half = (BG_BAR_HEIGHT + 10) * 0.5;
  const double v0 = (half - 0.5 * DIS_A * h * h) / h;
  const double v1 = v0 + h * DIS_A;
  // The 0.5 * k * k terms here and in q take the acceleration as 1, so they go with a DIS_A of 1.
  auto p = [&](int k) { return static_cast<int>(k * v0 + 0.5 * k * k); };
  auto q = [&](int k) { return static_cast<int>(half + k * v1 - 0.5 * k * k); };
  if (i < h) return {p(i), p(i + 1)};
  return {q(i - h), q(i - h + 1)};
}

void FightSkillNameBg::showEffect(std::function<void()> onComplete) {
  const float w = stageW(), h = stageH();
  const float stripeTop = h / 2 - BG_BAR_HEIGHT;
  bg_ = picture(_isSelf ? "hongtiao_bg" : "lantiao_bg");
  // Without the stripe's picture the name is still placed, by the nominal bar height.
  float stripeMiddle = stripeTop + BG_BAR_HEIGHT / 2.0f;
  if (bg_) {
    bg_->setWidth(w);
    bg_->setY(stripeTop);
    addChild(bg_);
    stripeMiddle = stripeTop + bg_->height() / 2;
  }

  arrowLayer_ = engine::Sprite::create();
  arrowLayer_->setAlpha(0);
  addChild(arrowLayer_);
  auto line = OtherTextureProxy::getInstance().getTexture("heitiao", kAtlas);
  const float cx = line ? std::floor(line->width() / 2) : 0;
  const float cy = line ? std::floor(line->height() / 2) : 0;
  // The lines are turned 90 degrees about their centre, so half the texture's height is their
  // reach to either side; at both limits a line lies just off the stage.
  left_ = -cy;
  right_ = w + cy;
  top_ = stripeTop - 5;
  if (line) {
    for (int i = 0; i < lineCount(); ++i) {
      Arrow arrow{engine::Image::create(line), i};
      arrow.image->setPivotX(cx);
      arrow.image->setPivotY(cy);
      arrow.image->setRotation(static_cast<float>(kPi / 2));
      placeArrow(arrow);
      arrowLayer_->addChild(arrow.image);
      arrows_.push_back(std::move(arrow));
    }
  }
  engine::TweenEngine::getInstance().to(arrowLayer_.get(), 0.3, tw::values(tw::to(tw::alpha(arrowLayer_), 1)));

  headIconLayer_ = engine::Sprite::create();
  headIconLayer_->setX(-w);
  addChild(headIconLayer_);
  auto label = engine::Label::create();
  label->setTextFormat(engine::TextFormat{"skillFont", kNameSize, kNameColor, false, false});
  label->setText(skillXml ? skillXml->skillName : std::string());
  label->setTouchable(false);
  name_ = engine::Sprite::create();
  name_->setName("skillName_txt");
  name_->addChild(label);
  // Centres the name in the left half of the stage: width 1000 and a name 300 wide give x = 100.
  name_->setPosition((w * 0.5f - name_->width()) * 0.5f, stripeMiddle - 35);
  headIconLayer_->addChild(name_);

  engine::TimelineOptions options;
  std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
  options.onComplete = [weak, onComplete = std::move(onComplete)] {
    if (auto self = std::static_pointer_cast<FightSkillNameBg>(weak.lock()))
      if (self->bg_) self->bg_->setVisible(false);
    if (onComplete) onComplete();
  };
  auto timeline = engine::TweenEngine::getInstance().timeline(options);
  engine::TweenOptions out, back, in, fade;
  out.ease = engine::Easing::circOut;
  back.ease = engine::Easing::circInOut;
  in.ease = engine::Easing::circIn;
  fade.ease = engine::Easing::circIn;
  // The three moves take 0.7 s in a row; the lines' fade starts at 0.5 s and ends at 0.8 s, and
  // that sets when onComplete runs.
  timeline->to(headIconLayer_.get(), 0.3, tw::values(tw::to(tw::x(headIconLayer_), 160)), out)
      .to(headIconLayer_.get(), 0.1, tw::values(tw::to(tw::x(headIconLayer_), 0)), back)
      .to(headIconLayer_.get(), 0.3, tw::values(tw::to(tw::x(headIconLayer_), w)), in)
      .to(arrowLayer_.get(), 0.3, tw::values(tw::to(tw::alpha(arrowLayer_), 0)), fade, 0.5);
}

void FightSkillNameBg::placeArrow(Arrow& arrow) {
  const auto [from, to] = bandOf(arrow.index);
  std::uniform_real_distribution<float> across(left_, right_);
  // The distribution needs a lower bound no greater than the upper one, which max guarantees.
  std::uniform_real_distribution<float> down(static_cast<float>(from), static_cast<float>(std::max(from, to)));
  arrow.image->setPosition(across(random_), top_ + down(random_));
}

void FightSkillNameBg::advanceTime(double) {
  for (Arrow& arrow : arrows_) placeArrow(arrow);
}

}  // namespace dorvane
