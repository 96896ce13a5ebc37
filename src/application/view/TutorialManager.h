#pragma once
// The tutorial layer: the tutorial view, built on the first request and kept. The view comes
// with the tutorial work; until then a stand-in carries its three events.

#include <vector>

#include "application/event/Payload.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class TutorialManager : public engine::Sprite {
 public:
  TutorialManager();
  void openTutorial(const Payload& p);
  const engine::SpritePtr& tutorialView() const { return view_; }
  // The tutorial last asked to run.
  int runningId() const { return runningId_; }

 private:
  void listen();

  engine::SpritePtr view_;
  bool listening_ = false;
  int runningId_ = 0;
  std::vector<engine::Connection> conns_;
};

}  // namespace dorvane
