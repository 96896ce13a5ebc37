#pragma once
// Moves the player to a screen (type 3), starts the demonstration fight (type 2) or does nothing
// (type 1); completes at once, just before the move.

#include "application/event/tutorial/TutorialAction.h"

namespace dorvane {

class GotoSceneAction : public TutorialAction {
 public:
  static constexpr const char* GO_TO_SCENE = "go_to_scene";
  using TutorialAction::TutorialAction;
  void onExecute() override;
};

}  // namespace dorvane
