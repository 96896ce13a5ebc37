#pragma once
// The ready phase of one turn: brings the scene up to date with the round record (the hand, the
// player's HP, the opponents' figures and info), plays the shuffle, deals the hand into the hand
// boxes and hands the turn to a turn command: the manual one, or the automatic one with the next
// round's played cards. The command's end asks the scene to play the round at its index.
//
// The phase ends once. delEvent (the scene builds the next phase, or closes, or the player skips
// or flees) stops it wherever it is: its command stops listening and neither a deal report nor the
// command's end reaches the scene any more.

#include <functional>
#include <memory>

#include "application/view/fight/PVE/FightPhaseMediator.h"
#include "application/view/fight/PVE/action/ready/FightOutCardCommand.h"
#include "engine/data/Json.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class FightSceneView;

class FightReadyMediator : public FightPhaseMediator, public std::enable_shared_from_this<FightReadyMediator> {
 public:
  static constexpr float kShuffleFrom = 1024;
  static constexpr float kShuffleY = 742;
  static constexpr double kSlideIn = 0.2;
  static constexpr double kFadeOut = 0.5;
  static constexpr float kHpBarGap = 6;

  // `nextRound` is the round an automatic turn plays the cards of (null for none); `isStartAuto`
  // false only at the switch of a manual fight to automatic play: no redraw and no deal.
  FightReadyMediator(std::weak_ptr<FightSceneView> hub, nlohmann::json nextRound, bool isStartAuto = true);
  ~FightReadyMediator() override;

  void start();
  // The command's end: the scene plays the round at its current index.
  void nextAction();
  void delEvent() override;
  bool ended() const { return ended_; }

  const FightOutCardCommandPtr& command() const { return command_; }
  int dealt() const { return dealt_; }

 private:
  void showEnemies(FightSceneView& hub);
  void showEnemyInfo(FightSceneView& hub);
  void shuffle(FightSceneView& hub);
  void deal();
  void buildCommand();

  std::weak_ptr<FightSceneView> hub_;
  nlohmann::json nextRound_;
  bool isStartAuto_;
  bool ended_ = false;
  int dealt_ = 0;
  int dealing_ = 0;
  FightOutCardCommandPtr command_;
  engine::Connection shuffleEnd_;
};

}  // namespace dorvane
