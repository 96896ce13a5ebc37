#include "application/view/fight/PVE/FightReadyMediator.h"

#include "application/GameConfig.h"
#include "application/utils/asset/AssetTextureManager.h"
#include "application/view/fight/FightSceneView.h"
#include "application/view/fight/PVE/action/ready/ATFightOutCardCommand.h"
#include "application/view/fight/PVE/action/ready/MTFightOutCardCommand.h"
#include "application/view/fight/PVE/action/ready/ShufflingCardAction.h"
#include "application/view/fight/PVE/components/FightHandCardContainer.h"
#include "application/view/ui/components/card/CardFaceParts.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"
#include "engine/display/Image.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace tw = engine::tweens;

namespace {

// An opponent's picture, arrived, in its slot with its life bar, and its selection tint made ahead.
void showEnemyPicture(const TPanelPtr& target, const EnemyPtr& who, const std::shared_ptr<engine::Texture>& texture) {
  if (!target || !who || !texture || who->bodyImg) return;
  auto picture = engine::Image::create(texture);
  picture->setName("bodyImg");
  const float w = CardFaceParts::layoutWidth(*target), h = CardFaceParts::layoutHeight(*target);
  if (w > 0 && h > 0) {
    picture->setWidth(w);
    picture->setHeight(h);
  }
  target->addChild(picture);
  who->bodyImg = picture;
  if (auto bar = UIMediator::getInstance().instanceUIAs<TPanel>("fEnemyImgHp_panel")) {
    bar->setName("fEnemyImgHp_panel");
    bar->setTouchable(false);
    target->addChild(bar);
    const float width = CardFaceParts::layoutWidth(*bar);
    bar->setPosition((w - width) / 2, h + FightReadyMediator::kHpBarGap);
    who->bodyImgHpBar = bar;
  }
  MTFightOutCardCommand::prepareSelectionTint(*target);
}

}  // namespace

FightReadyMediator::FightReadyMediator(std::weak_ptr<FightSceneView> hub, nlohmann::json nextRound, bool isStartAuto)
    : hub_(std::move(hub)), nextRound_(std::move(nextRound)), isStartAuto_(isStartAuto) {}

FightReadyMediator::~FightReadyMediator() { shuffleEnd_.disconnect(); }

void FightReadyMediator::start() {
  auto hub = hub_.lock();
  if (!hub || !hub->fightRound || ended_) return;
  // The switch to automatic play keeps the hand that is on screen and plays it at once.
  if (!isStartAuto_ && hub->fightRound->isAuto) {
    buildCommand();
    return;
  }
  if (hub->skillsView) hub->skillsView->showSkillPanel();
  hub->updataMyCardPile();
  hub->prepareTurn();
  if (hub->propertyView) hub->propertyView->getFightData(hub->fightRound);
  if (hub->mineHpView) hub->mineHpView->getFightData(hub->fightRound);
  showEnemies(*hub);
  showEnemyInfo(*hub);
  // Kept last: without a clip this runs through deal and perhaps buildCommand before it returns,
  // so the phase may already be over afterwards.
  shuffle(*hub);
}

void FightReadyMediator::showEnemies(FightSceneView& hub) {
  // The pictures still to come; the last one to arrive (or none asked for) ends the opening's need
  // for the panel's decoded pixels.
  auto waiting = std::make_shared<int>(0);
  std::weak_ptr<FightSceneView> weakHub = std::static_pointer_cast<FightSceneView>(hub.shared_from_this());
  auto arrived = [waiting, weakHub] {
    if (--*waiting > 0) return;
    if (auto h = weakHub.lock()) h->openingPicturesMade();
  };
  const auto& enemies = hub.fightRound->enemyList;
  // Of more than three opponents the first three take the places of three.
  const std::vector<int>* places = &hub.enemyPlaces(enemies.size());
  for (std::size_t i = 0; i < enemies.size() && i < places->size(); ++i) {
    const EnemyPtr& enemy = enemies[i];
    // Pictures are loaded once per fight; a slot hidden by a defeat stays hidden.
    if (!enemy || enemy->bodyImg || enemy->imgContainer) continue;
    const int place = (*places)[i];
    if (place < 0 || place >= static_cast<int>(hub.enemyMCArr.size()) || !hub.enemyMCArr[place]) continue;
    TPanelPtr slot = hub.enemyMCArr[place];
    enemy->imgContainer = slot;
    slot->setVisible(true);
    if (enemy->iconidB <= 0) continue;
    auto row = GameConfig::getInstance().getImgObj(enemy->iconidB);
    if (!row) continue;
    std::weak_ptr<TPanel> weakSlot = slot;
    std::weak_ptr<EnemyObject> weakEnemy = enemy;
    ++*waiting;
    AssetTextureManager::getInstance().loadTextureAhead(*row, [weakSlot, weakEnemy, arrived](const AssetTextureManager::LoadedAsset& got) {
      showEnemyPicture(weakSlot.lock(), weakEnemy.lock(), got.texture);
      arrived();
    });
  }
  if (*waiting == 0) hub.openingPicturesMade();
}

void FightReadyMediator::showEnemyInfo(FightSceneView& hub) {
  const auto& enemies = hub.fightRound->enemyList;
  if (enemies.empty()) return;
  // One opponent stands in the panel; with several it waits for a tap.
  if (hub.enemyInfo_panel) hub.enemyInfo_panel->setVisible(enemies.size() == 1);
  // With several opponents the info view is not filled here, only hidden.
  if (enemies.size() == 1 && hub.enemyInfoView) hub.enemyInfoView->getFightData(enemies.front());
}

void FightReadyMediator::shuffle(FightSceneView& hub) {
  for (const auto& box : hub.headCardBoxArr)
    if (box) box->delHandCard();
  auto clip = hub.shufflingAction;
  if (!clip) {
    deal();
    return;
  }
  std::weak_ptr<FightReadyMediator> weak = shared_from_this();
  clip->setVisible(true);
  clip->setAlpha(1);
  clip->setY(kShuffleFrom);
  engine::TweenOptions options;
  options.onComplete = [weak] {
    auto self = weak.lock();
    auto scene = self ? self->hub_.lock() : nullptr;
    if (!self || self->ended_ || !scene || !scene->shufflingAction) return;
    // The local pointer keeps the clip alive through play() even if the scene lets go of it
    // meanwhile.
    std::shared_ptr<ShufflingCardAction> shuffling = scene->shufflingAction;
    // The listener is attached before play(), so an end reported during that call is not missed.
    self->shuffleEnd_ = shuffling->addEventListenerOnce(ShufflingCardAction::ACTION_END, [weak](engine::Event&) {
      auto me = weak.lock();
      auto at = me ? me->hub_.lock() : nullptr;
      if (!me || me->ended_ || !at) return;
      me->shuffleEnd_.disconnect();
      if (auto c = at->shufflingAction) {
        std::weak_ptr<ShufflingCardAction> fading = c;
        engine::TweenOptions fade;
        fade.onComplete = [fading] {
          if (auto f = fading.lock()) {
            f->setVisible(false);
            // Alpha is restored only once the clip is hidden, leaving it opaque for its next use
            // without a flash.
            f->setAlpha(1);
          }
        };
        engine::TweenEngine::getInstance().to(c.get(), kFadeOut, tw::values(tw::to(tw::alpha(c), 0)), std::move(fade));
      }
      // Dealing does not wait for the fade: the cards start coming in while the clip takes its 0.5
      // s to vanish.
      me->deal();
    });
    shuffling->play();
  };
  engine::TweenEngine::getInstance().to(clip.get(), kSlideIn, tw::values(tw::to(tw::y(clip), kShuffleY)), std::move(options));
}

void FightReadyMediator::deal() {
  auto keep = shared_from_this();
  auto hub = hub_.lock();
  if (!hub || ended_) return;
  for (const auto& box : hub->headCardBoxArr)
    if (box) box->delHandCard();
  const auto& hand = hub->fightRound->myCardPile;
  const std::vector<int> slots = FightSceneView::handSlotsFor(static_cast<int>(hand.size()));
  const int n = static_cast<int>(slots.size());
  // Both counters are set before the first box is filled, since a box may report from within
  // initHandCard.
  dealt_ = 0;
  dealing_ = n;
  // An empty hand still gets its turn: the player can end it, an automatic turn ends by itself.
  if (n == 0) {
    buildCommand();
    return;
  }
  std::weak_ptr<FightReadyMediator> weak = shared_from_this();
  for (int i = 0; i < n; ++i) {
    const int at = slots[static_cast<std::size_t>(i)];
    if (at >= static_cast<int>(hub->headCardBoxArr.size()) || !hub->headCardBoxArr[at]) {
      // A place without a box will never report, so it is taken off the expected number: five
      // cards with one box missing wait for four reports.
      --dealing_;
      continue;
    }
    hub->headCardBoxArr[at]->initHandCard(hand[static_cast<std::size_t>(i)], i, n, [weak] {
      auto self = weak.lock();
      if (!self || self->ended_) return;
      // Testing for equality after the increment lets only the report that completes the deal
      // build the command.
      if (++self->dealt_ == self->dealing_) self->buildCommand();
    });
  }
  // With no usable box no report will come, so the turn has to be handed over here.
  if (dealing_ == 0) buildCommand();
}

void FightReadyMediator::buildCommand() {
  auto hub = hub_.lock();
  if (!hub || ended_ || command_) return;
  // By the first turn the opening is over, even if an opponent's picture never came.
  hub->openingPicturesMade();
  // An automatic turn with nothing to play ends inside start(): the scene may replace this phase.
  auto keep = shared_from_this();
  std::weak_ptr<FightReadyMediator> weak = keep;
  auto end = [weak] {
    if (auto self = weak.lock()) self->nextAction();
  };
  const bool autoOpen = GameConfig::getInstance().isOpenAutoFight;
  const bool automatic = hub->fightRound->isAuto;
  if (!automatic) {
    auto manual = std::make_shared<MTFightOutCardCommand>(hub, end);
    command_ = manual;
    manual->start();
  } else if (!nextRound_.is_null()) {
    auto played = std::make_shared<ATFightOutCardCommand>(hub, end, nextRound_);
    command_ = played;
    played->start();
  }
  // An automatic command with nothing to play has already ended and the round may be playing;
  // a phase that was replaced meanwhile leaves the buttons to its successor.
  if (hub->readyMediator.get() != this) return;
  auto show = [](const TButtonPtr& b, bool on) {
    if (b) b->setVisible(on);
  };
  show(hub->autofight_btn, !automatic && autoOpen);
  show(hub->atthebell_btn, !automatic);
  show(hub->passFight_btn, automatic && autoOpen);
  show(hub->startFight_btn, false);
}

void FightReadyMediator::nextAction() {
  if (ended_) return;
  auto keep = shared_from_this();
  // Set before the scene is called, because startBattle may replace or stop this phase; the local
  // pointer keeps the object alive until the call returns.
  ended_ = true;
  if (auto hub = hub_.lock()) hub->startBattle(hub->roundIndex);
}

void FightReadyMediator::delEvent() {
  // A phase that ended through nextAction still has its command, so being ended is not enough to
  // return: the command must be cancelled too.
  if (ended_ && !command_) return;
  ended_ = true;
  shuffleEnd_.disconnect();
  if (command_) command_->cancel();
}

}  // namespace dorvane
