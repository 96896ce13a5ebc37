#include "application/view/fight/PVE/FightReadyMediator.h"

#include "application/view/fight/FightSceneView.h"
#include "engine/anim/TweenEngine.h"

namespace dorvane {

FightReadyMediator::FightReadyMediator(std::weak_ptr<FightSceneView> hub, nlohmann::json nextRound, bool full)
    : hub_(std::move(hub)), nextRound_(std::move(nextRound)), full_(full) {}

FightReadyMediator::~FightReadyMediator() { engine::TweenEngine::getInstance().killDelayedCallsTo(this); }

void FightReadyMediator::start() {
  if (auto hub = hub_.lock(); hub && full_) hub->updataMyCardPile();
  std::weak_ptr<FightReadyMediator> weak = shared_from_this();
  engine::TweenEngine::getInstance().delayedCall(
      kTurnTime,
      [weak] {
        if (auto self = weak.lock()) self->endTurn();
      },
      this);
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
