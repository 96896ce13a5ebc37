#pragma once
// The main hall's announcement banner. For now it keeps the banner texts queued for it, in
// order; the main hall work makes it the scrolling banner display, keeping htmlText.

#include <cstddef>
#include <deque>
#include <string>

namespace dorvane {

class ActivityManager {
 public:
  // Texts beyond this wait nowhere: the oldest make room.
  static constexpr std::size_t kMaxQueued = 100;

  static ActivityManager& getInstance();
  ActivityManager(const ActivityManager&) = delete;
  ActivityManager& operator=(const ActivityManager&) = delete;

  // Queues an HTML text; the first in the queue is the one showing.
  void htmlText(const std::string& text);
  // The showing text has passed; the next one follows.
  void delText();
  const std::deque<std::string>& queue() const { return queue_; }

 private:
  ActivityManager() = default;
  std::deque<std::string> queue_;
};

}  // namespace dorvane
