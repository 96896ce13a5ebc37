#include "application/view/fight/PVE/FightRoundMediator.h"

#include "application/view/fight/FightSceneView.h"
#include "engine/anim/TweenEngine.h"

namespace dorvane {

FightRoundMediator::FightRoundMediator(std::weak_ptr<FightSceneView> hub) : hub_(std::move(hub)) {}

FightRoundMediator::~FightRoundMediator() { engine::TweenEngine::getInstance().killDelayedCallsTo(this); }

void FightRoundMediator::start() {
  std::weak_ptr<FightRoundMediator> weak = shared_from_this();
  engine::TweenEngine::getInstance().delayedCall(
      kRoundTime,
      [weak] {
        if (auto self = weak.lock()) self->roundDone();
      },
      this);
}

void FightRoundMediator::roundDone() {
  if (ended_) return;
  ended_ = true;
  if (auto hub = hub_.lock()) hub->judgeFightEnd();
}

void FightRoundMediator::delEvent() {
  ended_ = true;
  engine::TweenEngine::getInstance().killDelayedCallsTo(this);
}

}  // namespace dorvane
