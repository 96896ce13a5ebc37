#include "application/view/fight/PVE/FightReadyMediator.h"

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
