#pragma once
// The automatic turn: lays on the table, one after another, the cards the next round lists as
// played (its "p5"), then ends the turn. Short ids that no box holds are skipped; with none to
// play the turn ends at once.

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/view/fight/PVE/action/ready/FightOutCardCommand.h"

namespace dorvane {

class ATFightOutCardCommand : public FightOutCardCommand {
 public:
  ATFightOutCardCommand(std::weak_ptr<FightSceneView> scene, std::function<void()> endAction, nlohmann::json nextRound);
  void start();
  void delEvent() override {}

  std::vector<int> outFightCardArr;

 private:
  void playNext();

  nlohmann::json nextRound_;
  std::size_t index_ = 0;
};

}  // namespace dorvane
