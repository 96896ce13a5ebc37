/*
 * Tracks the focused input by weak reference, so focus alone does not keep it alive.
 */
#include "engine/ui/FocusManager.h"

#include "engine/ui/TextInput.h"

namespace engine {

FocusManager& FocusManager::getInstance() {
  static FocusManager instance;
  return instance;
}

void FocusManager::setFocus(const std::shared_ptr<TextInput>& input) {
  auto old = focus_.lock();
  focus_ = input;
  // The new input is already recorded, so a release by the old one leaves it alone.
  if (old && old != input) old->clearFocus();
}

void FocusManager::release(const TextInput* input) {
  auto cur = focus_.lock();
  if (!cur || cur.get() == input) focus_.reset();
}

}  // namespace engine
