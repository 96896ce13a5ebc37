#include "application/view/ui/components/mian/ActivityManager.h"

namespace dorvane {

ActivityManager& ActivityManager::getInstance() {
  static ActivityManager instance;
  return instance;
}

void ActivityManager::htmlText(const std::string& text) {
  if (queue_.size() >= kMaxQueued) queue_.pop_front();
  queue_.push_back(text);
}

void ActivityManager::delText() {
  if (!queue_.empty()) queue_.pop_front();
}

}  // namespace dorvane
