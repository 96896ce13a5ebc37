#include "application/view/fight/PVE/action/skill/skillFamily/FightSkillSelfFamilyAction.h"

#include <cstdint>

#include "application/model/ActionEffectProxy.h"
#include "application/view/fight/FightSceneView.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"
#include "engine/display/GlowFilter.h"
#include "engine/event/Event.h"
#include "system/utils/tcontrol/NumberWordMediator.h"

namespace dorvane {

namespace tw = engine::tweens;

namespace {

constexpr float kOwnLabelY = 400;
constexpr std::uint32_t kOwnLabelColor = 0x000000;
constexpr std::uint32_t kGlow = 0xFF9900;

}  // namespace

void FightSkillSelfFamilyAction::play() {
  auto hub = scene();
  if (attackSid > 0 && skillIndex == 0) {
    auto card = skillkit::ownCard(*hub, attackSid);
    if (!rule.labelForm()) attackCardImg = card;
    // A card in no box shows nothing; the action goes on.
    if (card && card->cardImg_Panel) skillkit::hop(card->cardImg_Panel, guarded([this] { afterFirstStep(); }));
    else afterFirstStep();
    return;
  }
  skillAction();
}

void FightSkillSelfFamilyAction::skillAction() {
  auto hub = scene();
  if (rule.labelForm()) {
    skillkit::nameLabel(hub, actionInfo->skillInfo, guarded([this] { afterFirstStep(); }), kOwnLabelY, kOwnLabelColor);
    return;
  }
  // The acting card at a later skill step: the attacker step that keeps its view never leads
  // here, so the card is looked up again. The player itself has no card: nothing to show.
  if (!attackCardImg && attackSid > 0) attackCardImg = skillkit::ownCard(*hub, attackSid);
  if (!attackCardImg || !attackCardImg->cardImg_Panel || !actionInfo->skillInfo) {
    afterFirstStep();
    return;
  }
  auto row = ActionEffectProxy::getInstance().getEffect(rule.effectId);
  FrameActionEffectPtr clip = row && row->effectType == 1 && !row->isLoop ? FrameActionEffect::create(row, true) : nullptr;
  if (!clip || !clip->hasClip()) {
    // No clip to play (no row, a row of another kind, or one that never ends): nothing is shown,
    // not even the glow that marks a card after its clip.
    afterFirstStep();
    return;
  }
  const auto& panel = attackCardImg->cardImg_Panel;
  clip->setPosition(panel->x() - static_cast<float>(row->offsetX), panel->y() - static_cast<float>(row->offsetY));
  hub->addChild(clip);
  std::weak_ptr<FrameActionEffect> weakClip = clip;
  clipEnd_ = clip->addEventListener(FrameActionEffect::ACTION_END, [this, weakClip](engine::Event&) {
    if (auto c = weakClip.lock()) effectDeformComplete(c);
  });
  clip->play();
}

void FightSkillSelfFamilyAction::effectDeformComplete(const FrameActionEffectPtr& clip) {
  clipEnd_.disconnect();
  // Removed on the next frame: the clip is still inside its own event.
  std::weak_ptr<FrameActionEffect> weak = clip;
  engine::TweenEngine::getInstance().delayedCall(0, [weak] {
    if (auto c = weak.lock()) {
      c->delEvent();
      c->removeFromParent(true);
    }
  });
  setfilterFun();
  guarded([this] { afterFirstStep(); })();
}

void FightSkillSelfFamilyAction::setfilterFun() {
  if (!attackCardImg || !attackCardImg->cardImg_Panel) return;
  txtFilter = std::make_shared<engine::GlowFilter>(kGlow, 2.0f, 10, 2.0f);
  // Left on the card after the action: the glow marks the card that used the skill.
  attackCardImg->cardImg_Panel->setFilter(txtFilter);
}

void FightSkillSelfFamilyAction::afterFirstStep() {
  if (rule.digitFigure) valueStep();
  else acceptAction();
}

bool FightSkillSelfFamilyAction::acceptTarget(int sid, int recordType, skillkit::Done done) {
  if (recordType == 1) {
    if (rule.ownTargetNeedsSkill && !actionInfo->skillInfo) return false;
    return ownCardTarget(sid, std::move(done), rule.valueWords);
  }
  if (recordType == 2) return monsterTarget(sid, std::move(done));
  return false;
}

void FightSkillSelfFamilyAction::valueStep() {
  auto hub = scene();
  if (!attackCardImg && attackSid > 0) attackCardImg = skillkit::ownCard(*hub, attackSid);
  if (!attackCardImg || !attackCardImg->cardImg_Panel || skillValue == 0) {
    endAction();
    return;
  }
  auto figure = NumberWordMediator::getInstance().getNumberSprite(skillValue, "numberD", 25, 1);
  // The card view takes the matrix and leaves its look as it is.
  std::vector<float> matrix(20, 0.0f);
  matrix[17] = 1;
  matrix[18] = 1;
  attackCardImg->updataAtkFun(skillValue, matrix);
  if (!figure) {
    endAction();
    return;
  }
  figure->setName("valueFigure");
  figure->setTouchable(false);
  const float w = figure->width(), h = figure->height();
  const float x0 = attackCardImg->cardImg_Panel->x(), y0 = attackCardImg->cardImg_Panel->y();
  const float endX = x0 + 130 - w - 10, endY = y0 + h;
  figure->setScale(0.4f);
  figure->setAlpha(0);
  figure->setPosition(x0 + 130 - 0.4f * w, y0 + 156 - 0.4f * h);
  hub->addChild(figure);
  engine::TimelineOptions options;
  std::weak_ptr<engine::Sprite> weak = figure;
  options.onComplete = guarded([this, weak] {
    if (auto gone = weak.lock()) gone->removeFromParent(true);
    endAction();
  });
  auto timeline = engine::TweenEngine::getInstance().timeline(options);
  timeline
      ->to(figure.get(), 0.5,
           tw::values(tw::to(tw::alpha(figure), 1), tw::to(tw::scaleX(figure), 1), tw::to(tw::scaleY(figure), 1),
            tw::to(tw::x(figure), endX), tw::to(tw::y(figure), endY)))
      .to(figure.get(), 0.5, tw::values(tw::to(tw::alpha(figure), 1)))
      .to(figure.get(), 0.4, tw::values(tw::to(tw::y(figure), endY - 30), tw::to(tw::alpha(figure), 0)));
}

}  // namespace dorvane
