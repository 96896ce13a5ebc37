#include "application/view/fight/PVE/FightReadyMediator.h"

#include <algorithm>

#include "application/GameConfig.h"
#include "application/view/fight/FightSceneView.h"
#include "engine/anim/TweenEngine.h"

namespace dorvane {

FightReadyMediator::FightReadyMediator(std::weak_ptr<FightSceneView> hub, nlohmann::json nextRound, bool full)
    : hub_(std::move(hub)), nextRound_(std::move(nextRound)), full_(full) {}

FightReadyMediator::~FightReadyMediator() { engine::TweenEngine::getInstance().killDelayedCallsTo(this); }

void FightReadyMediator::start() {
  if (auto hub = hub_.lock()) {
    if (full_) {
      hub->updataMyCardPile();
      dealHand(*hub);
      if (hub->propertyView) hub->propertyView->getFightData(hub->fightRound);
      if (hub->mineHpView) hub->mineHpView->getFightData(hub->fightRound);
      // One opponent is shown in the panel; with several the panel waits for a tap or a hit.
      const auto& enemies = hub->fightRound ? hub->fightRound->enemyList : std::vector<EnemyPtr>{};
      if (hub->enemyInfo_panel) hub->enemyInfo_panel->setVisible(enemies.size() == 1);
      if (enemies.size() == 1 && hub->enemyInfoView) hub->enemyInfoView->getFightData(enemies.front());
    }
    showButtons(*hub);
  }
  std::weak_ptr<FightReadyMediator> weak = shared_from_this();
  engine::TweenEngine::getInstance().delayedCall(
      kTurnTime,
      [weak] {
        if (auto self = weak.lock()) self->endTurn();
      },
      this);
}

void FightReadyMediator::dealHand(FightSceneView& hub) {
  for (const auto& box : hub.headCardBoxArr) box->delHandCard();
  if (!hub.fightRound) return;
  const auto& hand = hub.fightRound->myCardPile;
  const std::vector<int> slots = FightSceneView::handSlotsFor(static_cast<int>(hand.size()));
  const int count = static_cast<int>(std::min(hand.size(), slots.size()));
  for (int i = 0; i < count; ++i) {
    const auto slot = static_cast<std::size_t>(slots[static_cast<std::size_t>(i)]);
    if (slot < hub.headCardBoxArr.size()) hub.headCardBoxArr[slot]->initHandCard(hand[static_cast<std::size_t>(i)], i, count, [] {});
  }
}

void FightReadyMediator::showButtons(FightSceneView& hub) {
  const bool autoOpen = GameConfig::getInstance().isOpenAutoFight;
  const bool automatic = hub.fightRound && hub.fightRound->isAuto;
  auto show = [](const TButtonPtr& b, bool on) {
    if (b) b->setVisible(on);
  };
  // An automatic turn offers only the skip; a turn the player plays offers auto and end turn, and
  // start once a card is queued.
  show(hub.autofight_btn, !automatic && autoOpen);
  show(hub.atthebell_btn, !automatic);
  show(hub.startFight_btn, false);
  show(hub.passFight_btn, automatic && autoOpen);
}

void FightReadyMediator::endTurn() {
  if (ended_) return;
  ended_ = true;
  if (auto hub = hub_.lock()) hub->startBattle(hub->roundIndex);
}

void FightReadyMediator::delEvent() {
  ended_ = true;
  engine::TweenEngine::getInstance().killDelayedCallsTo(this);
}

}  // namespace dorvane
