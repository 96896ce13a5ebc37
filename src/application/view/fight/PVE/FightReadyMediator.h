#pragma once
// The ready phase of one turn. Until the turn loop is built it deals the hand of the merged round
// (the scene rebuilds it from p1), waits a moment so the turn can be watched, and ends the turn by
// handing the scene back its round index.

#include <memory>

#include "application/view/fight/PVE/FightPhaseMediator.h"
#include "engine/data/Json.h"

namespace dorvane {

class FightSceneView;

class FightReadyMediator : public FightPhaseMediator, public std::enable_shared_from_this<FightReadyMediator> {
 public:
  static constexpr double kTurnTime = 0.8;

  // `nextRound` is the round whose cards an automatic turn plays (null for a turn the player plays);
  // `full` false keeps the hand on screen (the switch to automatic play).
  FightReadyMediator(std::weak_ptr<FightSceneView> hub, nlohmann::json nextRound, bool full = true);
  ~FightReadyMediator() override;

  void start();
  void delEvent() override;
  bool ended() const { return ended_; }

 private:
  void endTurn();
  void showButtons(FightSceneView& hub);
  void dealHand(FightSceneView& hub);

  std::weak_ptr<FightSceneView> hub_;
  nlohmann::json nextRound_;
  bool full_;
  bool ended_ = false;
};

}  // namespace dorvane
