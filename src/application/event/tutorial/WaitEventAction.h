#pragma once
// Waits for the screen report its element names ("value", "node"); the runner matches reports.

#include "application/event/tutorial/TutorialAction.h"

namespace dorvane {

class WaitEventAction : public TutorialAction {
 public:
  using TutorialAction::TutorialAction;
  void onCommandComplete() override { finish(); }
};

}  // namespace dorvane
