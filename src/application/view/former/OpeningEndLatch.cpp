/*
 * Stores one waiting function until openingEndSignal arrives, then runs it; later callers are
 * served at once.
 */
#include "application/view/former/OpeningEndLatch.h"

#include "application/event/GameSignals.h"

namespace dorvane {

OpeningEndLatch::OpeningEndLatch() : listener_(GameSignals::openingEndSignal.addOnce([this] { end(); })) {}

void OpeningEndLatch::whenEnded(std::function<void()> fn) {
  if (ended_) {
    if (fn) fn();
    return;
  }
  waiting_ = std::move(fn);
}

void OpeningEndLatch::end() {
  if (ended_) return;
  ended_ = true;
  // Emptied before the call, so a function that calls whenEnded again finds a settled state.
  std::function<void()> fn = std::move(waiting_);
  waiting_ = nullptr;
  if (fn) fn();
}

}  // namespace dorvane
