#pragma once
// The turn the player plays: cards go onto the table from their boxes (up to the limit), an
// opponent may be picked, and the start, end-turn or automatic-play button sends the choice to the
// server. The turn ends when the reply's rounds have been appended; a request that fails ends the
// whole fight instead (the battle hears it from FightProxy).

#include <memory>
#include <vector>

#include "application/view/fight/PVE/action/ready/FightOutCardCommand.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class MTFightOutCardCommand : public FightOutCardCommand {
 public:
  MTFightOutCardCommand(std::weak_ptr<FightSceneView> scene, std::function<void()> endAction);
  ~MTFightOutCardCommand() override;
  // Starts listening to the boxes, the opponents' slots and the turn buttons.
  void start();
  // Makes the picked look of what the opponent's slot shows now, so the tap that picks it does
  // not filter pictures; the battle calls it while its loading cover is up and as pictures arrive.
  static void prepareSelectionTint(const engine::DisplayObject& slot);

  void sendStartFight();
  void sendEndRound();
  void sendAutoFight();
  void delEvent() override;

  // The picked opponent's short id; 0 when none was picked.
  int chooseEnemy = 0;

 private:
  void chooseOpponent(int shortId);
  void onButton(const std::string& name);
  std::function<void(bool)> getFun();

  std::vector<engine::Connection> listening_;
};

}  // namespace dorvane
