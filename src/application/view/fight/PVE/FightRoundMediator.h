#pragma once
// The player of one battle round's actions. Until the attack and skill playback is built it lets
// the round stand a moment on screen and then tells the scene the round is done.

#include <memory>

#include "application/view/fight/PVE/FightPhaseMediator.h"

namespace dorvane {

class FightSceneView;

class FightRoundMediator : public FightPhaseMediator, public std::enable_shared_from_this<FightRoundMediator> {
 public:
  static constexpr double kRoundTime = 0.8;

  explicit FightRoundMediator(std::weak_ptr<FightSceneView> hub);
  ~FightRoundMediator() override;

  void start();
  void delEvent() override;
  bool ended() const { return ended_; }

 private:
  void roundDone();

  std::weak_ptr<FightSceneView> hub_;
  bool ended_ = false;
};

}  // namespace dorvane
