#pragma once
// Remembers that the opening has ended. The display root may be created after the opening is
// over (the GPU surface can take longer than the logos), so it asks here instead of only
// listening for the signal; the entry object builds the latch before the pre-game layer starts.

#include <functional>

#include "engine/signal/Connection.h"

namespace dorvane {

class OpeningEndLatch {
 public:
  OpeningEndLatch();
  OpeningEndLatch(const OpeningEndLatch&) = delete;
  OpeningEndLatch& operator=(const OpeningEndLatch&) = delete;

  bool ended() const { return ended_; }
  // Runs fn once: now when the opening has ended, else at its end. A later call replaces a
  // function still waiting.
  void whenEnded(std::function<void()> fn);

 private:
  void end();
  bool ended_ = false;
  std::function<void()> waiting_;
  engine::Connection listener_;
};

}  // namespace dorvane
