#pragma once
// A skill type's dispatcher: it builds the side action that fits the actor (the opposing player's
// side, the player's side or a monster) with the same scene and record, hands it its own end as
// the end callback and starts it. Without a scene or a record, or for a side no action plays, it
// ends at once, so the round goes on.

#include <memory>
#include <utility>

#include "application/view/fight/PVE/action/skill/FightSkillBaseAction.h"

namespace dorvane {

template <typename PVPEnemySide, typename SelfSide, typename EnemySide>
class FightSkillSideDispatcher : public FightSkillBaseAction {
 public:
  using FightSkillBaseAction::FightSkillBaseAction;

  void startAction() override {
    if (fight_panel.expired() || !actionInfo) {
      endAction();
      return;
    }
    std::weak_ptr<FightSkillBaseAction> weak = shared_from_this();
    auto end = [weak] {
      if (auto self = weak.lock()) self->endAction();
    };
    const int side = actionInfo->playerType;
    if (side < 0 || side == 3) skillAction = std::make_shared<PVPEnemySide>(fight_panel, actionInfo, std::move(end));
    else if (side == 0 || side == 1) skillAction = std::make_shared<SelfSide>(fight_panel, actionInfo, std::move(end));
    else if (side == 2) skillAction = std::make_shared<EnemySide>(fight_panel, actionInfo, std::move(end));
    if (!skillAction) {
      endAction();
      return;
    }
    skillAction->startAction();
  }
};

}  // namespace dorvane
