#pragma once
// The tutorial layer: holds the tutorial overlay, built on the first request and kept, and turns
// its events into tutorial progress: a start marks a tutorial running, a close lets the next
// tutorial of the chain start.

#include <memory>
#include <vector>

#include "application/event/Payload.h"
#include "application/view/ui/components/tutorial/TutorialView.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class TutorialManager : public engine::Sprite {
 public:
  TutorialManager();
  ~TutorialManager() override;
  // "open_tutorial": runs tutorial newbieTID of the tutorial progress.
  void openTutorial(const Payload& p);
  const std::shared_ptr<TutorialView>& tutorialView() const { return view_; }
  // The tutorial last asked to run.
  int runningId() const { return runningId_; }

 private:
  void listen();
  void tutorialClosed(const pugi::xml_node& tutorial);

  std::shared_ptr<TutorialView> view_;
  bool listening_ = false;
  int runningId_ = 0;
  std::vector<engine::Connection> conns_;
};

}  // namespace dorvane
