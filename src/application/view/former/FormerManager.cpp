#include "application/view/former/FormerManager.h"

#include "application/event/GameSignals.h"
#include "engine/event/Event.h"

namespace dorvane {

std::shared_ptr<FormerManager> FormerManager::create() { return std::make_shared<FormerManager>(); }

FormerManager::FormerManager() {
  setName("FormerManager");
  // The layer above the GPU list never takes touches; the game beneath gets them all.
  setTouchable(false);
  addedListener_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) { startOpening(); });
}

void FormerManager::startOpening() {
  if (started_) return;
  started_ = true;
  frameListener_ = addEventListener(engine::Event::ENTER_FRAME, [this](engine::Event&) { endOpening(); });
}

void FormerManager::endOpening() {
  if (ended_) return;
  ended_ = true;
  frameListener_.disconnect();
  GameSignals::openingEndSignal.dispatch();
}

}  // namespace dorvane
