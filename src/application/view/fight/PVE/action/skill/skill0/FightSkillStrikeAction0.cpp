/*
 * Runs the shared steps of a strike as a chain of callbacks: the clip and shake steps take a
 * `next` and call it when they are over. playEffect carries the clip steps, strikePlayer among
 * them, and keeps its listeners in a list the caller picks, so flight and hit are wired
 * separately. The callbacks that continue the chain check a weak pointer first and do nothing once
 * the action is gone. readChase has to run before finish, which hands out the sum it stored.
 */
#include "application/view/fight/PVE/action/skill/skill0/FightSkillStrikeAction0.h"

#include "application/GameConfig.h"
#include "application/utils/effect/Shake.h"
#include "application/view/fight/FightSceneView.h"
#include "application/view/fight/PVE/action/skill/FightHitShow.h"
#include "application/view/ui/components/card/CardImgView.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"

namespace dorvane {

namespace tw = engine::tweens;

FightSkillStrikeAction0::~FightSkillStrikeAction0() {
  // Inside a destructor this call resolves to this class's delEvent, not to an override in a
  // derived class.
  delEvent();
  FightHitShow::killRunning(motions_);
}

// Cuts the listeners only; the moves kept in motions_ run on until the destructor stops them.
void FightSkillStrikeAction0::delEvent() {
  flightConns_.clear();
  hitConns_.clear();
}

bool FightSkillStrikeAction0::readChase() {
  isChase = actionInfo && !actionInfo->d3.empty();
  myHpValue = actionInfo ? FightHitShow::sumHpChange(actionInfo->d4) : 0;
  return isChase;
}

// The steps capture `this`: they run only from listeners that check the action still lives.
void FightSkillStrikeAction0::playEffect(std::vector<engine::Connection>& conns, const FightSkillEffectPtr& effect,
                                         Step onStart, Step next) {
  std::weak_ptr<FightSkillBaseAction> weak = weak_from_this();
  conns.clear();
  conns.reserve(2);
  if (onStart)
    conns.push_back(effect->addEventListener(FightSkillBaseEffect::EFFECT_START, [weak, onStart](engine::Event&) {
      if (weak.lock()) onStart();
    }));
  conns.push_back(effect->addEventListener(FightSkillBaseEffect::EFFECT_END, [weak, &conns, next](engine::Event&) {
    auto self = weak.lock();
    if (!self) return;
    // Clearing the listeners drops this lambda; the step is kept aside first.
    auto go = next;
    // Cleared before the step runs, because the step may start a new effect on the same list and a
    // later clear would cut its fresh listeners.
    conns.clear();
    go();
  }));
  effect->createEffect();
  if (effect->madeClips() == 0) {
    conns.clear();
    next();
  }
}

void FightSkillStrikeAction0::fadePlayedCards() {
  auto hub = fight_panel.lock();
  if (!hub) return;
  std::weak_ptr<FightSceneView> weakHub = hub;
  motions_.reserve(motions_.size() + hub->playedMCArr.size());
  for (const auto& shown : hub->playedMCArr) {
    auto face = std::dynamic_pointer_cast<CardImgView>(shown);
    if (!face) continue;
    // A face without card info gets id 0: it still fades, but no hand box is emptied.
    const int shortId = face->cardInfo ? face->cardInfo->fCardIndex : 0;
    engine::TweenOptions options;
    options.onComplete = [weakHub, shortId] {
      auto scene = weakHub.lock();
      if (!scene || shortId <= 0) return;
      if (auto box = scene->getCardBoxItem(shortId)) box->delSprite();
    };
    motions_.push_back(engine::TweenEngine::getInstance().to(face.get(), kCardFade, tw::values(tw::to(tw::alpha(face), 0)), std::move(options)));
  }
}

void FightSkillStrikeAction0::shakeUnderNumber(const EnemyPtr& enemy, int value, int pitch, float amplitude, Step next) {
  auto hub = fight_panel.lock();
  if (!hub) return;
  auto container = enemy->imgContainer;
  if (auto at = FightHitShow::pointOf(*hub, container)) {
    std::weak_ptr<EnemyObject> weakEnemy = enemy;
    std::weak_ptr<engine::DisplayObject> weakSlot = container;
    // isDeath is read when this callback runs, so a death recorded after the number was launched
    // still hides the figure.
    FightHitShow::floatNumber(*hub, value, "numberG", pitch, {at->xw, at->y - 5}, [weakEnemy, weakSlot] {
      auto e = weakEnemy.lock();
      auto slot = weakSlot.lock();
      if (e && slot && e->isDeath) slot->setVisible(false);
    });
  }
  // With the figure at x 100 and amplitude 10 it goes to 110, 100, 90 and 100, ending where it
  // began.
  const float rest = container->x();
  std::weak_ptr<FightSkillBaseAction> weak = weak_from_this();
  auto shake = engine::TweenEngine::getInstance().timeline();
  for (float to : {rest + amplitude, rest, rest - amplitude, rest})
    shake->to(container.get(), kMove, tw::values(tw::to(tw::x(container), to)));
  shake->call([weak, next] {
    if (weak.lock()) next();
  });
  motions_.push_back(shake);
  shake->play();
}

void FightSkillStrikeAction0::strikePlayer(std::shared_ptr<FightSkillHarmEffect>& keep, int damage, Step next) {
  auto hub = fight_panel.lock();
  if (!hub || ended()) return;
  EffectPoint at;
  at.xw = static_cast<float>(GameConfig::getInstance().stageWidth) / 2;
  at.yh = kHitY;
  keep = std::make_shared<FightSkillHarmEffect>(hub, at);
  // Also runs when the effect made no clip, so the HP is still taken; a damage of 30 is passed on
  // as -30.
  auto landed = [this, damage, next] {
    auto scene = fight_panel.lock();
    if (!scene || ended()) return;
    FightHitShow::changeSelfHp(*scene, -damage);
    next();
  };
  playEffect(
      hitConns_, keep, [] {
        if (GameConfig::getInstance().isShakeScreen) Shake::instance().start(1, kShakeSeconds);
      },
      landed);
}

void FightSkillStrikeAction0::finish() {
  // Without a scene the HP change is skipped, but the action still ends.
  if (auto hub = fight_panel.lock()) FightHitShow::changeSelfHp(*hub, myHpValue);
  endAction();
}

}  // namespace dorvane
