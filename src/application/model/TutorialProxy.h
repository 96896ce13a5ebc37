#pragma once
// The tutorial state. For now it holds the fields the player record and the entry scenes touch
// and the level queue that the record's level setter fills; the tutorial engine fills in the rest.

#include <vector>

namespace dorvane {

class TutorialProxy {
 public:
  static TutorialProxy& getInstance();
  TutorialProxy(const TutorialProxy&) = delete;
  TutorialProxy& operator=(const TutorialProxy&) = delete;

  // Queues a tutorial to start at the next quiet moment; an earlier copy of the id goes first,
  // so each id stands in the queue once, at its latest place.
  void addDelayNewTID(int id);

  int newbieTID = 0;
  bool isRun = false;
  bool isSend = false;
  // The level queue, oldest first.
  std::vector<int> delayNewTIDArr;

  // Logout: no tutorial of the leaving player stays queued or running.
  void dispose();

 private:
  TutorialProxy() = default;
};

}  // namespace dorvane
