#include "application/view/fight/PVE/action/skill/skill0/FightSkillSelfSingleAction0.h"

#include "application/view/fight/FightSceneView.h"
#include "application/view/fight/PVE/action/skill/FightHitShow.h"
#include "application/view/ui/components/card/CardFaceParts.h"
#include "application/view/ui/components/card/CardImgView.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"

namespace dorvane {

namespace tw = engine::tweens;

FightSkillSelfSingleAction0::~FightSkillSelfSingleAction0() {
  delEvent();
  FightHitShow::killRunning(motions_);
}

void FightSkillSelfSingleAction0::startAction() {
  auto hub = fight_panel.lock();
  if (!hub || !actionInfo) return endAction();
  isFirst = true;
  hitIndex = 1;
  isChase = false;
  attackValue = FightHitShow::entries(actionInfo->d2);
  if (!actionInfo->d3.empty()) {
    chaseValue = FightHitShow::entries(actionInfo->d3);
    isChase = true;
  }
  myHpValue = FightHitShow::sumHpChange(actionInfo->d4);

  const auto targets = FightHitShow::entries(actionInfo->c3);
  if (actionInfo->c3 != "0" && targets.size() == 1) enemyObj = hub->getEnemyItemInfo(FightHitShow::toInt(targets[0]));
  if (enemyObj) FightHitShow::showEnemyInfo(*hub, enemyObj);
  for (const auto& face : hub->playedMCArr) {
    if (!face) continue;
    EffectPoint from;
    from.x = face->x();
    from.y = face->y();
    from.xw = face->x() + face->width() / 2;
    launchList.push_back(from);
  }
  if (enemyObj && enemyObj->imgContainer) acceptObj = FightHitShow::pointOf(*hub, enemyObj->imgContainer);
  runFlight();
}

void FightSkillSelfSingleAction0::runFlight() {
  auto hub = fight_panel.lock();
  if (!hub || ended()) return;
  if (launchList.empty() || !acceptObj) return runHit();
  attackEffect = std::make_shared<FightSkillAttackEffect>(hub, launchList, acceptObj);
  std::weak_ptr<FightSkillBaseAction> weak = weak_from_this();
  flightConns_.clear();
  flightConns_.push_back(attackEffect->addEventListener(FightSkillBaseEffect::EFFECT_START, [weak](engine::Event&) {
    auto self = std::static_pointer_cast<FightSkillSelfSingleAction0>(weak.lock());
    if (self && self->isFirst) {
      self->isFirst = false;
      self->fadePlayedCards();
    }
  }));
  flightConns_.push_back(attackEffect->addEventListener(FightSkillBaseEffect::EFFECT_END, [weak](engine::Event&) {
    auto self = std::static_pointer_cast<FightSkillSelfSingleAction0>(weak.lock());
    if (!self) return;
    self->flightConns_.clear();
    self->runHit();
  }));
  attackEffect->createEffect();
  // No clip could be made: the hit comes without a flight.
  if (attackEffect->madeClips() == 0) {
    flightConns_.clear();
    runHit();
  }
}

void FightSkillSelfSingleAction0::fadePlayedCards() {
  auto hub = fight_panel.lock();
  if (!hub) return;
  std::weak_ptr<FightSceneView> weakHub = hub;
  for (const auto& shown : hub->playedMCArr) {
    auto face = std::dynamic_pointer_cast<CardImgView>(shown);
    if (!face) continue;
    const int shortId = face->cardInfo ? face->cardInfo->fCardIndex : 0;
    engine::TweenOptions options;
    options.onComplete = [weakHub, shortId] {
      auto scene = weakHub.lock();
      if (!scene || shortId <= 0) return;
      if (auto box = scene->getCardBoxItem(shortId)) box->delSprite();
    };
    motions_.push_back(engine::TweenEngine::getInstance().to(face.get(), kCardFade, {tw::to(tw::alpha(face), 0)}, options));
  }
}

void FightSkillSelfSingleAction0::runHit() {
  auto hub = fight_panel.lock();
  if (!hub || ended()) return;
  if (!acceptObj) return strike();
  harmEffect = std::make_shared<FightSkillHarmEffect>(hub, acceptObj);
  std::weak_ptr<FightSkillBaseAction> weak = weak_from_this();
  hitConns_.clear();
  hitConns_.push_back(harmEffect->addEventListener(FightSkillBaseEffect::EFFECT_END, [weak](engine::Event&) {
    auto self = std::static_pointer_cast<FightSkillSelfSingleAction0>(weak.lock());
    if (!self) return;
    self->hitConns_.clear();
    self->strike();
  }));
  harmEffect->createEffect();
  if (harmEffect->madeClips() == 0) {
    hitConns_.clear();
    strike();
  }
}

void FightSkillSelfSingleAction0::strike() {
  auto hub = fight_panel.lock();
  if (!hub || ended()) return;
  if (!enemyObj) return afterStrike();
  const int value = FightHitShow::entryValue(hitIndex == 1 ? attackValue : chaseValue, enemyObj->shortId);
  FightHitShow::hurtEnemy(*enemyObj, value);
  FightHitShow::showEnemyInfo(*hub, enemyObj);
  auto container = enemyObj->imgContainer;
  if (!container || !enemyObj->bodyImg) return afterStrike();

  if (auto at = FightHitShow::pointOf(*hub, container)) {
    std::weak_ptr<EnemyObject> weakEnemy = enemyObj;
    std::weak_ptr<engine::DisplayObject> weakSlot = container;
    FightHitShow::floatNumber(*hub, value, "numberG", kNumberPitch, {at->xw, at->y - 5}, [weakEnemy, weakSlot] {
      auto enemy = weakEnemy.lock();
      auto slot = weakSlot.lock();
      if (enemy && slot && enemy->isDeath) slot->setVisible(false);
    });
  }
  const float rest = container->x();
  std::weak_ptr<FightSkillBaseAction> weak = weak_from_this();
  auto shake = engine::TweenEngine::getInstance().timeline();
  for (float to : {rest + kShake, rest, rest - kShake, rest})
    shake->to(container.get(), kMove, {tw::to(tw::x(container), to)});
  shake->call([weak] {
    if (auto self = std::static_pointer_cast<FightSkillSelfSingleAction0>(weak.lock())) self->afterStrike();
  });
  motions_.push_back(shake);
  shake->play();
}

void FightSkillSelfSingleAction0::afterStrike() {
  if (ended()) return;
  // A target killed by the first hit takes no chase.
  if (enemyObj && enemyObj->hp <= 0) return finish();
  if (isChase && hitIndex == 1) {
    hitIndex = 2;
    return runFlight();
  }
  finish();
}

void FightSkillSelfSingleAction0::finish() {
  if (auto hub = fight_panel.lock()) FightHitShow::changeSelfHp(*hub, myHpValue);
  endAction();
}

void FightSkillSelfSingleAction0::delEvent() {
  flightConns_.clear();
  hitConns_.clear();
}

}  // namespace dorvane
