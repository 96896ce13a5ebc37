#include "application/event/tutorial/TutorialAction.h"

#include <cstring>
#include <utility>

#include "application/GameConfig.h"

namespace dorvane {

TutorialAction::TutorialAction(pugi::xml_node actionXML, Complete complete, std::weak_ptr<TutorialView> tutorialMC)
    : actionXML_(actionXML), complete_(std::move(complete)), tutorialMC_(std::move(tutorialMC)) {}

GameConfig& TutorialAction::config() const { return GameConfig::getInstance(); }

void TutorialAction::finish() {
  if (done_) return;
  done_ = true;
  // The runner may end the step (and drop this action) inside the call.
  Complete complete = complete_;
  if (complete) complete();
}

bool TutorialAction::isNamed(const char* className) const {
  return std::strcmp(actionXML_.attribute("name").as_string(), className) == 0;
}

}  // namespace dorvane
