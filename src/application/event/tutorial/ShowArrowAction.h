#pragma once
// Places and turns the arrow panel (gridX, gridY in design points; direction in quarter turns);
// the turn stays on the panel until another arrow step sets it. Completes at once.

#include "application/event/tutorial/TutorialAction.h"

namespace dorvane {

class ShowArrowAction : public TutorialAction {
 public:
  // Quarter turn as the script has always used it (not exactly pi/2).
  static constexpr float kQuarterTurn = 1.57f;
  using TutorialAction::TutorialAction;
  void onExecute() override;
};

}  // namespace dorvane
